// The Windows Imaging Component's PNG encoder, writing into a stream in
// memory: 32-bit BGRA with straight alpha, which it stores as 8-bit RGBA.
#include <windows.h>
#include <wincodec.h>

#include <algorithm>

#include "render/com_ref.h"
#include "render/png_encoder.h"

namespace render {
namespace {

// The rows from `top`, at most `count` of them, as BGRA.
std::vector<BYTE> BgraRows(const Rgba8Image& image, int top, int count) {
  std::vector<BYTE> bgra(size_t(image.width) * size_t(count) * 4);
  const uint8_t* rgba = image.At(0, top);
  for (size_t i = 0; i < bgra.size(); i += 4) {
    bgra[i] = rgba[i + 2];
    bgra[i + 1] = rgba[i + 1];
    bgra[i + 2] = rgba[i];
    bgra[i + 3] = rgba[i + 3];
  }
  return bgra;
}

// Hands the frame its pixels a band of rows at a time, so that no second
// copy of a large image is made.
bool WriteRows(IWICBitmapFrameEncode* frame, const Rgba8Image& image, std::string& error) {
  const UINT stride = UINT(image.width) * 4;
  const int bandRows = std::max(1, int(0x400000 / stride));
  for (int top = 0; top < image.height; top += bandRows) {
    const int rows = std::min(bandRows, image.height - top);
    std::vector<BYTE> band = BgraRows(image, top, rows);
    if (ComFailed(frame->WritePixels(UINT(rows), stride, UINT(band.size()), band.data()), "WritePixels", error)) {
      return false;
    }
  }
  return true;
}

bool EncodeFrame(IWICBitmapEncoder* encoder, const Rgba8Image& image, std::string& error) {
  ComRef<IWICBitmapFrameEncode> frame;
  ComRef<IPropertyBag2> options;
  if (ComFailed(encoder->CreateNewFrame(frame.Out(), options.Out()), "CreateNewFrame", error) ||
      ComFailed(frame->Initialize(options.Get()), "IWICBitmapFrameEncode::Initialize", error) ||
      ComFailed(frame->SetSize(UINT(image.width), UINT(image.height)), "SetSize", error)) {
    return false;
  }
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  if (ComFailed(frame->SetPixelFormat(&format), "SetPixelFormat", error)) return false;
  if (!IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA)) {
    error = "the PNG encoder does not take 32-bit BGRA pixels";
    return false;
  }
  return WriteRows(frame.Get(), image, error) && !ComFailed(frame->Commit(), "IWICBitmapFrameEncode::Commit", error);
}

bool CopyStream(IStream* stream, std::vector<unsigned char>& png, std::string& error) {
  STATSTG stat;
  HGLOBAL memory = nullptr;
  if (ComFailed(stream->Stat(&stat, STATFLAG_NONAME), "IStream::Stat", error) ||
      ComFailed(GetHGlobalFromStream(stream, &memory), "GetHGlobalFromStream", error)) {
    return false;
  }
  const void* bytes = GlobalLock(memory);
  if (!bytes) {
    error = "GlobalLock of the encoded stream failed";
    return false;
  }
  png.assign(static_cast<const unsigned char*>(bytes), static_cast<const unsigned char*>(bytes) + stat.cbSize.QuadPart);
  GlobalUnlock(memory);
  return true;
}

}  // namespace

bool EncodePng(const Rgba8Image& image, std::vector<unsigned char>& png, std::string& error) {
  const ComScope com;
  if (ComFailed(com.Result(), "CoInitializeEx", error)) return false;
  ComRef<IWICImagingFactory> factory;
  ComRef<IStream> stream;
  ComRef<IWICBitmapEncoder> encoder;
  if (ComFailed(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                 factory.OutAsVoid()),
                "CoCreateInstance of the WIC imaging factory", error) ||
      ComFailed(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out()), "CreateStreamOnHGlobal", error) ||
      ComFailed(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out()), "CreateEncoder", error) ||
      ComFailed(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache), "IWICBitmapEncoder::Initialize", error) ||
      !EncodeFrame(encoder.Get(), image, error) || ComFailed(encoder->Commit(), "IWICBitmapEncoder::Commit", error)) {
    return false;
  }
  return CopyStream(stream.Get(), png, error);
}

}  // namespace render
