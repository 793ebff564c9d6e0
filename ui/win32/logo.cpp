/*
 * Turns a GIF from the program's resources into a 32-bit bitmap of the wanted size once, then
 * blends that bitmap at each draw. The constructor finds the bytes, creates the bitmap and has
 * Windows' imaging component decode straight into its memory. bitmap_ is set only after all of
 * that succeeded, so a null bitmap_ means an empty logo, which draw() and the destructor both test
 * for.
 */
#include "ui/win32/logo.h"

#include <wincodec.h>

#include "texts/texts.h"
#include "ui/win32/com_pointer.h"
#include "ui/win32/resource_ids.h"

namespace tv {
namespace {

// The resource's bytes; they live as long as the program.
bool logoBytes(HINSTANCE instance, const BYTE*& bytes, DWORD& size) {
  HRSRC found =
      FindResourceW(instance, MAKEINTRESOURCEW(logoResourceFor(languageInUse())), RT_RCDATA);
  if (found == nullptr) return false;
  HGLOBAL loaded = LoadResource(instance, found);
  if (loaded == nullptr) return false;
  // LockResource only gives a pointer into the loaded module; there is nothing to unlock or free.
  bytes = static_cast<const BYTE*>(LockResource(loaded));
  size = SizeofResource(instance, found);
  return bytes != nullptr && size > 0;
}

// Decodes the GIF, converts it to premultiplied BGRA and scales it to
// `width` x `height` into `pixels` (top row first).
bool decodeLogo(const BYTE* bytes, DWORD size, int width, int height, BYTE* pixels) {
  // Each raw pointer moves into a ComPointer as soon as its creation has succeeded, so every later
  // return releases what was made, in reverse order.
  IWICImagingFactory* rawFactory = nullptr;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&rawFactory)))) {
    return false;
  }
  ComPointer<IWICImagingFactory> factory(rawFactory);

  IWICStream* rawStream = nullptr;
  if (FAILED(factory->CreateStream(&rawStream))) return false;
  ComPointer<IWICStream> stream(rawStream);
  // The stream works on this memory without copying it, so the bytes must outlast the decoding.
  // The const_cast only suits the signature, as decoding just reads.
  if (FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes), size))) return false;

  IWICBitmapDecoder* rawDecoder = nullptr;
  if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnLoad,
                                              &rawDecoder))) {
    return false;
  }
  ComPointer<IWICBitmapDecoder> decoder(rawDecoder);
  IWICBitmapFrameDecode* rawFrame = nullptr;
  // Takes the GIF's first frame; further frames are ignored.
  if (FAILED(decoder->GetFrame(0, &rawFrame))) return false;
  ComPointer<IWICBitmapFrameDecode> frame(rawFrame);

  // Premultiplied first, so the scaling blends the transparent edge right.
  IWICFormatConverter* rawConverter = nullptr;
  if (FAILED(factory->CreateFormatConverter(&rawConverter))) return false;
  ComPointer<IWICFormatConverter> converter(rawConverter);
  if (FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    return false;
  }
  IWICBitmapScaler* rawScaler = nullptr;
  if (FAILED(factory->CreateBitmapScaler(&rawScaler))) return false;
  ComPointer<IWICBitmapScaler> scaler(rawScaler);
  if (FAILED(scaler->Initialize(converter.get(), static_cast<UINT>(width),
                                static_cast<UINT>(height), WICBitmapInterpolationModeFant))) {
    return false;
  }
  // Four bytes a pixel, so rows need no padding: 258 x 106 gives a stride of 1032 and a buffer of
  // 109392 bytes, which is what the caller's 32-bit bitmap holds.
  const UINT stride = static_cast<UINT>(width) * 4;
  return SUCCEEDED(scaler->CopyPixels(nullptr, stride, stride * static_cast<UINT>(height), pixels));
}

}  // namespace

// The match is exact: "FR" or "fr-BE" gets the default logo.
int logoResourceFor(std::string_view language) {
  return language == "fr" ? TESSAVIR_LOGO_FR_RESOURCE : TESSAVIR_LOGO_RESOURCE;
}

Logo::Logo(HINSTANCE instance, int width, int height) {
  const BYTE* bytes = nullptr;
  DWORD size = 0;
  // A negative height would flip the row order below and become a huge unsigned size in
  // decodeLogo, so such sizes stop here.
  if (width <= 0 || height <= 0 || !logoBytes(instance, bytes, size)) return;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (bitmap == nullptr) return;
  if (!decodeLogo(bytes, size, width, height, static_cast<BYTE*>(pixels))) {
    DeleteObject(bitmap);
    return;
  }
  bitmap_ = bitmap;
  width_ = width;
  height_ = height;
}

Logo::~Logo() {
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

void Logo::draw(HDC dc, int x, int y) const {
  if (bitmap_ == nullptr) return;
  HDC source = CreateCompatibleDC(dc);
  if (source == nullptr) return;
  HGDIOBJ previous = SelectObject(source, bitmap_);
  // The constant alpha of 255 leaves the blending to each pixel's own alpha. AC_SRC_ALPHA expects
  // premultiplied colours, which is the format decodeLogo writes.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, x, y, width_, height_, source, 0, 0, width_, height_, blend);
  // The bitmap has to leave the DC before that is deleted; while selected in one, it could not be
  // freed by the destructor.
  SelectObject(source, previous);
  DeleteDC(source);
}

}  // namespace tv
