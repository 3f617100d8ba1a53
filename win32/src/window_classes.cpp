// The class registry and the calls that register, look up and unregister
// window classes.
#include "window_classes.h"

#include <win32/text.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

#include "class_atoms.h"
#include "errors.h"
#include "system_classes.h"
#include "window_registry.h"

namespace win32 {
namespace {

class ClassRegistry {
 public:
  static ClassRegistry& Instance() {
    static ClassRegistry* registry = new ClassRegistry;
    return *registry;
  }

  // Refuses a local class whose instance already has a local class of that
  // name, and a global class whose name another global class has.
  bool Add(ClassPtr added) {
    std::lock_guard lock(mutex_);
    const bool taken = std::any_of(classes_.begin(), classes_.end(), [&](const ClassPtr& c) {
      if (c->atom != added->atom || c->system) return false;
      return added->IsGlobal() ? c->IsGlobal() : !c->IsGlobal() && c->instance == added->instance;
    });
    if (taken) return false;
    classes_.push_back(std::move(added));
    return true;
  }

  ClassPtr FindFirst(const std::function<bool(const WindowClass&)>& matches) const {
    std::lock_guard lock(mutex_);
    for (const ClassPtr& c : classes_) {
      if (matches(*c)) return c;
    }
    return nullptr;
  }

  void Remove(const ClassPtr& removed) {
    std::lock_guard lock(mutex_);
    std::erase(classes_, removed);
  }

 private:
  ClassRegistry() {
    for (WindowClass system : SystemClasses()) {
      system.atom = AddClassAtom(system.name.c_str());
      system.system = true;
      classes_.push_back(std::make_shared<const WindowClass>(std::move(system)));
    }
  }

  mutable std::mutex mutex_;
  std::vector<ClassPtr> classes_;  // in the order they were registered
};

ClassRegistry& Classes() { return ClassRegistry::Instance(); }

// A null instance stands for the program's own module, in registering as in
// looking up.
HINSTANCE InstanceOrProgram(HINSTANCE instance) { return instance ? instance : GetModuleHandleA(nullptr); }

// The atom of a class name; the registry is made first, so that the system's
// classes have theirs.
ATOM AtomOfClass(LPCSTR name) {
  Classes();
  return FindClassAtom(name);
}

// The class that UnregisterClassA names: one that this instance registered,
// its local class first.
ClassPtr FindRegisteredBy(ATOM atom, HINSTANCE instance) {
  auto ofInstance = [&](bool global) {
    return Classes().FindFirst([&](const WindowClass& c) {
      return c.atom == atom && !c.system && c.IsGlobal() == global && c.instance == instance;
    });
  };
  ClassPtr found = ofInstance(false);
  return found ? found : ofInstance(true);
}

}  // namespace

ClassPtr FindClassForInstance(LPCSTR name, HINSTANCE given) {
  const ATOM atom = AtomOfClass(name);
  if (!atom) return nullptr;
  const HINSTANCE instance = InstanceOrProgram(given);
  if (ClassPtr local = Classes().FindFirst([&](const WindowClass& c) {
        return c.atom == atom && !c.IsGlobal() && c.instance == instance;
      })) {
    return local;
  }
  if (ClassPtr global = Classes().FindFirst([&](const WindowClass& c) {
        return c.atom == atom && c.IsGlobal() && !c.system;
      })) {
    return global;
  }
  return Classes().FindFirst([&](const WindowClass& c) { return c.atom == atom && c.system; });
}

}  // namespace win32

using win32::ClassPtr;
using win32::WindowClass;

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpszClassName || wc->cbClsExtra < 0 || wc->cbWndExtra < 0) {
    return win32::Fail<ATOM>(ERROR_INVALID_PARAMETER);
  }
  WindowClass added;
  added.atom = win32::AddClassAtom(wc->lpszClassName);
  if (!added.atom) return win32::Fail<ATOM>(ERROR_INVALID_PARAMETER);
  added.name = IS_INTRESOURCE(wc->lpszClassName) ? "#" + std::to_string(added.atom) : wc->lpszClassName;
  added.style = wc->style;
  added.procedure = wc->lpfnWndProc;
  added.class_extra = wc->cbClsExtra;
  added.window_extra = wc->cbWndExtra;
  added.instance = win32::InstanceOrProgram(wc->hInstance);
  added.icon = wc->hIcon;
  added.cursor = wc->hCursor;
  added.background = wc->hbrBackground;
  added.small_icon = wc->hIconSm;
  const ATOM atom = added.atom;
  if (!win32::Classes().Add(std::make_shared<const WindowClass>(std::move(added)))) {
    return win32::Fail<ATOM>(ERROR_CLASS_ALREADY_EXISTS);
  }
  return atom;
}

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) return win32::Fail<ATOM>(ERROR_INVALID_PARAMETER);
  const WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style,         wc->lpfnWndProc,  wc->cbClsExtra,
                       wc->cbWndExtra,      wc->hInstance,     wc->hIcon,        wc->hCursor,
                       wc->hbrBackground,   wc->lpszMenuName,  wc->lpszClassName, nullptr};
  return RegisterClassExA(&ex);
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
  const ClassPtr found = win32::FindRegisteredBy(win32::AtomOfClass(className), win32::InstanceOrProgram(instance));
  if (!found) return win32::Fail(ERROR_CLASS_DOES_NOT_EXIST);
  if (win32::WindowRegistry::Instance().CountOfClass(found.get()) > 0) return win32::Fail(ERROR_CLASS_HAS_WINDOWS);
  win32::Classes().Remove(found);
  return TRUE;
}

// The class as a window made with `instance` would get it; the menu name is
// not kept, and the name is the caller's.
BOOL WINAPI GetClassInfoExA(HINSTANCE instance, LPCSTR className, LPWNDCLASSEXA wc) {
  if (!wc) return win32::Fail(ERROR_INVALID_PARAMETER);
  const ClassPtr found = win32::FindClassForInstance(className, instance);
  if (!found) return win32::Fail(ERROR_CLASS_DOES_NOT_EXIST);
  wc->style = found->style;
  wc->lpfnWndProc = found->procedure;
  wc->cbClsExtra = found->class_extra;
  wc->cbWndExtra = found->window_extra;
  wc->hInstance = found->instance;
  wc->hIcon = found->icon;
  wc->hCursor = found->cursor;
  wc->hbrBackground = found->background;
  wc->lpszMenuName = nullptr;
  wc->lpszClassName = className;
  wc->hIconSm = found->small_icon;
  return found->atom;
}

BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA wc) {
  if (!wc) return win32::Fail(ERROR_INVALID_PARAMETER);
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof ex;
  if (!GetClassInfoExA(instance, className, &ex)) return FALSE;
  *wc = WNDCLASSA{ex.style,   ex.lpfnWndProc, ex.cbClsExtra,    ex.cbWndExtra,   ex.hInstance,
                  ex.hIcon,   ex.hCursor,     ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
  return TRUE;
}

// The name as registered, cut to the buffer; the count of characters copied.
// ERROR_INVALID_PARAMETER for a handle that designates no window, as Wine
// answers for a destroyed window's.
int WINAPI GetClassNameA(HWND window, LPSTR buffer, int capacity) {
  std::string name;
  if (!win32::WindowRegistry::Instance().With(window, [&](win32::WindowData& data) { name = data.window_class->name; })) {
    return win32::Fail(ERROR_INVALID_PARAMETER);
  }
  if (!buffer || capacity <= 0) return 0;
  return int(win32::CopyCutToFit(name, buffer, std::size_t(capacity)));
}
