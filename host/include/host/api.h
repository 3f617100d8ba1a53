// Export marker of libhost's public interface: exported while libhost itself
// is built (the build defines host_EXPORTS), imported by everything else.
#ifndef TRIHUE_HOST_API_H
#define TRIHUE_HOST_API_H

#if defined(_WIN32) && defined(host_EXPORTS)
#define HOST_API __declspec(dllexport)
#elif defined(_WIN32)
#define HOST_API __declspec(dllimport)
#else
#define HOST_API __attribute__((visibility("default")))
#endif

#endif
