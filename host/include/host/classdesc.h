// Class descriptors: how a library tells the host about a class it offers and
// creates its instances.
#ifndef TRIHUE_HOST_CLASSDESC_H
#define TRIHUE_HOST_CLASSDESC_H

#include "host/types.h"

class HostInterface;

// The category text of 3D maps.
extern HOST_API const TCHAR TEXMAP_CAT_3D[];

class HOST_API ClassDesc {
 public:
  virtual int IsPublic() = 0;
  // A new instance; `loading` says the host creates it to load it from a file.
  virtual void* Create(BOOL loading = FALSE) = 0;
  virtual int BeginCreate(HostInterface* ip);
  virtual int EndCreate(HostInterface* ip);
  virtual const TCHAR* ClassName() = 0;
  virtual SClass_ID SuperClassID() = 0;
  virtual Class_ID ClassID() = 0;
  virtual const TCHAR* Category() = 0;
  virtual BOOL OkToCreate(HostInterface* ip);
  virtual BOOL HasClassParams();
  virtual void EditClassParams(HWND parent);
  virtual void ResetClassParams(BOOL fileReset = FALSE);
  virtual int NumExtraInterfaces();
  virtual void* GetExtraInterface(int i);
  virtual DWORD ClassFlags();

 protected:
  ~ClassDesc() = default;
};

#endif
