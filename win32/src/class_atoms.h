// The atoms that name window classes. A class name is a string, compared
// without regard to case, or an integer atom: MAKEINTATOM(n) or its text
// form "#n", for n below 0xC000. Each distinct string gets an atom from
// 0xC000 up the first time it is registered, and keeps it.
#ifndef TRIHUE_WIN32_SRC_CLASS_ATOMS_H
#define TRIHUE_WIN32_SRC_CLASS_ATOMS_H

#include <windows.h>

namespace win32 {

// The atom of the name, added if it is new; 0 for a null or empty name.
ATOM AddClassAtom(LPCSTR name);
// The atom of the name if it has one; 0 otherwise.
ATOM FindClassAtom(LPCSTR name);

}  // namespace win32

#endif
