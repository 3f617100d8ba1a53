// Export marker of libhost's public interface.
#ifndef TRIHUE_HOST_API_H
#define TRIHUE_HOST_API_H

#if defined(_WIN32)
#define HOST_API __declspec(dllimport)
#else
#define HOST_API __attribute__((visibility("default")))
#endif

#endif
