// The Windows Imaging Component's PNG encoder: 32-bit BGRA with straight
// alpha, which it stores as 8-bit RGBA, written into a stream of our own that
// hands the bytes on as they come.
#include <windows.h>
#include <wincodec.h>

#include <exception>
#include <vector>

#include "render/com_ref.h"
#include "render/png_encoder.h"

namespace render {
namespace {

// A stream that is only ever written at its end: each write goes to the
// output. The encoder may ask where it is, or seek to where it already is;
// anything else is refused. The encoder holds it no longer than the
// PngRowEncoder that owns it, so its references are not counted.
class OutputStream : public IStream {
 public:
  explicit OutputStream(const PngRowEncoder::Output& output) : output_(output) {}

  // What the output threw, if it did.
  std::exception_ptr Failure() const { return failure_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_ISequentialStream) || IsEqualIID(id, IID_IStream)) {
      *object = static_cast<IStream*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE Write(const void* data, ULONG size, ULONG* written) override {
    if (written) *written = 0;
    if (failure_) return STG_E_CANTSAVE;
    try {
      output_(static_cast<const unsigned char*>(data), size);
    } catch (...) {
      failure_ = std::current_exception();
      return STG_E_CANTSAVE;
    }
    position_ += size;
    if (written) *written = size;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* now) override {
    const bool stays = move.QuadPart == 0 ? origin != STREAM_SEEK_SET || position_ == 0
                                          : origin == STREAM_SEEK_SET && ULONGLONG(move.QuadPart) == position_;
    if (!stays) return STG_E_INVALIDFUNCTION;
    if (now) now->QuadPart = position_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = position_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Read(void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return STG_E_INVALIDFUNCTION; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return STG_E_INVALIDFUNCTION; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return STG_E_INVALIDFUNCTION; }

 private:
  const PngRowEncoder::Output& output_;
  std::exception_ptr failure_;
  ULONGLONG position_ = 0;
};

}  // namespace

// Declared in this order so that the encoder and its frame are released
// before the stream they write to, and COM is left last.
struct PngRowEncoder::Encoder {
  explicit Encoder(Output out) : output(std::move(out)), stream(output) {}

  // A step that failed: what the output threw, or the step and its HRESULT.
  void Check(HRESULT result, const char* step) {
    std::string error;
    if (!ComFailed(result, step, error)) return;
    if (stream.Failure()) std::rethrow_exception(stream.Failure());
    throw PngEncodeError(error);
  }

  Output output;
  OutputStream stream;
  ComScope com;
  ComRef<IWICImagingFactory> factory;
  ComRef<IWICBitmapEncoder> encoder;
  ComRef<IWICBitmapFrameEncode> frame;
  int width = 0;
  std::vector<BYTE> bgra;  // a band's rows, as the frame takes them
};

PngRowEncoder::PngRowEncoder(int width, int height, Output output)
    : encoder_(std::make_unique<Encoder>(std::move(output))) {
  Encoder& e = *encoder_;
  e.width = width;
  e.Check(e.com.Result(), "CoInitializeEx");
  e.Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                           e.factory.OutAsVoid()),
          "CoCreateInstance of the WIC imaging factory");
  e.Check(e.factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, e.encoder.Out()), "CreateEncoder");
  e.Check(e.encoder->Initialize(&e.stream, WICBitmapEncoderNoCache), "IWICBitmapEncoder::Initialize");
  ComRef<IPropertyBag2> options;
  e.Check(e.encoder->CreateNewFrame(e.frame.Out(), options.Out()), "CreateNewFrame");
  e.Check(e.frame->Initialize(options.Get()), "IWICBitmapFrameEncode::Initialize");
  e.Check(e.frame->SetSize(UINT(width), UINT(height)), "SetSize");
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  e.Check(e.frame->SetPixelFormat(&format), "SetPixelFormat");
  if (!IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA)) {
    throw PngEncodeError("the PNG encoder does not take 32-bit BGRA pixels");
  }
}

PngRowEncoder::~PngRowEncoder() = default;

void PngRowEncoder::AddRows(const uint8_t* rgba, int rows) {
  Encoder& e = *encoder_;
  const UINT stride = UINT(e.width) * 4;
  e.bgra.resize(size_t(stride) * size_t(rows));
  for (size_t i = 0; i < e.bgra.size(); i += 4) {
    e.bgra[i] = rgba[i + 2];
    e.bgra[i + 1] = rgba[i + 1];
    e.bgra[i + 2] = rgba[i];
    e.bgra[i + 3] = rgba[i + 3];
  }
  e.Check(e.frame->WritePixels(UINT(rows), stride, UINT(e.bgra.size()), e.bgra.data()), "WritePixels");
}

void PngRowEncoder::Finish() {
  Encoder& e = *encoder_;
  e.Check(e.frame->Commit(), "IWICBitmapFrameEncode::Commit");
  e.Check(e.encoder->Commit(), "IWICBitmapEncoder::Commit");
}

}  // namespace render
