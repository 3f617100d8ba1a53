// PNG files read back through the Windows Imaging Component's decoder.
#include <windows.h>
#include <wincodec.h>

#include "render/com_ref.h"
#include "support/png_reader.h"

namespace {

using render::ComFailed;
using render::ComRef;

std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size() + 1, L'\0');
  const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), int(wide.size()));
  // The source length of -1 makes n count the terminating null, which is dropped here: "a.png"
  // gives n = 6 and a length of 5. A failed conversion returns 0 and leaves an empty string.
  wide.resize(n > 0 ? size_t(n - 1) : 0);
  return wide;
}

// Needs COM initialised on the calling thread. The size and pixels go into result only after the
// last step that can fail, so a failed decode leaves them empty.
bool Decode(const std::string& path, PngPixels& result) {
  ComRef<IWICImagingFactory> factory;
  ComRef<IWICBitmapDecoder> decoder;
  ComRef<IWICBitmapFrameDecode> frame;
  ComRef<IWICFormatConverter> converter;
  UINT width = 0, height = 0;
  // The order matters: each step uses objects that earlier ones obtained, and || stops at the
  // first failure, before an unset pointer is used.
  if (ComFailed(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                 factory.OutAsVoid()),
                "CoCreateInstance", result.error) ||
      ComFailed(factory->CreateDecoderFromFilename(Wide(path).c_str(), &GUID_ContainerFormatPng, GENERIC_READ,
                                                   WICDecodeMetadataCacheOnDemand, decoder.Out()),
                "CreateDecoderFromFilename", result.error) ||
      ComFailed(decoder->GetFrame(0, frame.Out()), "GetFrame", result.error) ||
      ComFailed(frame->GetSize(&width, &height), "GetSize", result.error) ||
      ComFailed(factory->CreateFormatConverter(converter.Out()), "CreateFormatConverter", result.error) ||
      ComFailed(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                      WICBitmapPaletteTypeCustom),
                "IWICFormatConverter::Initialize", result.error)) {
    return false;
  }
  // Rows follow each other without padding, which matches the stride of width * 4 below and the
  // indexing in PngPixels::At.
  std::vector<uint8_t> pixels(size_t(width) * height * 4);
  if (ComFailed(converter->CopyPixels(nullptr, width * 4, UINT(pixels.size()), pixels.data()), "CopyPixels",
                result.error)) {
    return false;
  }
  // The converter delivers blue first; swapping bytes 0 and 2 of each pixel gives RGBA, while
  // green and alpha stay in place.
  for (size_t i = 0; i < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
  result.width = int(width);
  result.height = int(height);
  result.rgba = std::move(pixels);
  return true;
}

}  // namespace

PngPixels ReadPng(const std::string& path) {
  // Must outlive the COM references, which are local to Decode and so are gone before this scope
  // ends.
  const render::ComScope com;
  PngPixels result;
  if (!ComFailed(com.Result(), "CoInitializeEx", result.error)) result.ok = Decode(path, result);
  return result;
}
