// Draws the Trihue logo shown on the About page: a shaded colour cube beside
// the word "Trihue" in a small hand-made pixel font. The result is a 130 x 32
// device-independent bitmap with 8 bits per pixel and a 256-colour palette,
// uncompressed, written as a .bmp file. The output is the same on every run.
//
// Usage: draw_logo <output.bmp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kWidth = 130;
constexpr int kHeight = 32;

struct Rgb {
  std::uint8_t r, g, b;
};

// A 6 x 6 x 6 colour cube at indices 0 to 215, then a ramp of 40 greys.
class Palette {
 public:
  static constexpr int kLevels = 6;
  static constexpr int kGreys = 40;

  Palette() {
    for (int r = 0; r < kLevels; ++r)
      for (int g = 0; g < kLevels; ++g)
        for (int b = 0; b < kLevels; ++b)
          colors_[CubeIndex(r, g, b)] = {LevelValue(r), LevelValue(g), LevelValue(b)};
    for (int i = 0; i < kGreys; ++i) {
      auto v = static_cast<std::uint8_t>(i * 255 / (kGreys - 1));
      colors_[kLevels * kLevels * kLevels + i] = {v, v, v};
    }
  }

  static int CubeIndex(int r, int g, int b) { return (r * kLevels + g) * kLevels + b; }
  static int GreyIndex(int i) { return kLevels * kLevels * kLevels + i; }
  const std::array<Rgb, 256>& colors() const { return colors_; }

 private:
  static std::uint8_t LevelValue(int level) { return static_cast<std::uint8_t>(level * 51); }
  std::array<Rgb, 256> colors_{};
};

// Pixels as palette indices, top row first.
class IndexedImage {
 public:
  IndexedImage(int width, int height, std::uint8_t background)
      : width_(width), height_(height), pixels_(std::size_t(width) * height, background) {}

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint8_t At(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
  void Set(int x, int y, int index) {
    if (x >= 0 && x < width_ && y >= 0 && y < height_)
      pixels_[std::size_t(y) * width_ + x] = static_cast<std::uint8_t>(index);
  }

 private:
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
};

// Quantises a channel in 0..1 to one of the palette's levels; the threshold
// comes from a 4 x 4 ordered-dither matrix so that the cube's gradients stay
// smooth with only six levels.
int DitheredLevel(float value, int x, int y) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  float threshold = (kBayer[y & 3][x & 3] + 0.5f) / 16.0f;
  int level = static_cast<int>(std::floor(value * (Palette::kLevels - 1) + threshold));
  return std::clamp(level, 0, Palette::kLevels - 1);
}

int NearestLevel(float value) {
  return std::clamp(static_cast<int>(value * (Palette::kLevels - 1) + 0.5f), 0, Palette::kLevels - 1);
}

// The RGB cube seen in isometric view from its white corner: a point (u, v, w)
// of the unit cube has the colour (u, v, w) and appears at
//   x = cx + (u - v) a,  y = top + (u + v) b + (1 - w) h,
// so the faces w = 1 (top), u = 1 (right) and v = 1 (left) are the visible
// ones. Each pixel is mapped back to the point of the face it shows, and the
// faces are shaded differently so that the cube reads as a solid.
void DrawColourCube(IndexedImage& image, float cx, float cy, float edge) {
  const float a = edge * 0.8660254f;  // horizontal extent of an edge: cos 30 degrees
  const float b = edge * 0.5f;        // vertical extent of a receding edge
  const float h = edge;               // a vertical edge
  const float top = cy - edge;        // the picture is 2b + h = 2 edge high
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const float sx = (x + 0.5f - cx) / a;  // u - v
      const float sy = y + 0.5f - top;
      float u = 0.5f * (sy / b + sx), v = 0.5f * (sy / b - sx), w = 1.0f, shade = 1.0f;
      if (u > 1.0f || v > 1.0f) {  // below the top face
        if (sx >= 0.0f) {
          u = 1.0f, v = 1.0f - sx, shade = 0.8f;
        } else {
          v = 1.0f, u = 1.0f + sx, shade = 0.62f;
        }
        w = 1.0f - (sy - (u + v) * b) / h;
      }
      if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f || w < 0.0f || w > 1.0f) continue;
      image.Set(x, y, Palette::CubeIndex(DitheredLevel(u * shade, x, y), DitheredLevel(v * shade, x, y),
                                         DitheredLevel(w * shade, x, y)));
    }
  }
}

// Glyphs of the pixel font, seven rows each, '#' for a set pixel.
struct Glyph {
  char letter;
  std::array<std::string_view, 7> rows;
};

constexpr Glyph kFont[] = {
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'r', {"....", "....", "#.##", "##..", "#...", "#...", "#..."}},
    {'i', {"#", ".", "#", "#", "#", "#", "#"}},
    {'h', {"#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#"}},
    {'u', {"....", "....", "#..#", "#..#", "#..#", "#..#", ".###"}},
    {'e', {"....", "....", ".##.", "#..#", "####", "#...", ".###"}},
};

const Glyph* FindGlyph(char letter) {
  for (const Glyph& glyph : kFont)
    if (glyph.letter == letter) return &glyph;
  return nullptr;
}

int WordWidth(std::string_view word) {
  int columns = 0;
  for (char letter : word)
    if (const Glyph* glyph = FindGlyph(letter)) columns += int(glyph->rows[0].size()) + 1;
  return columns > 0 ? columns - 1 : 0;
}

// A hue from red through green to blue, t in 0..1.
Rgb HueRamp(float t) {
  float hue = t * 4.0f;  // 0 red, 2 green, 4 blue, in sixths of the colour circle
  auto channel = [&](float centre) {
    float distance = std::fabs(hue - centre);
    return std::clamp(2.0f - distance, 0.0f, 1.0f);
  };
  return {static_cast<std::uint8_t>(NearestLevel(channel(0.0f) * 0.9f)),
          static_cast<std::uint8_t>(NearestLevel(channel(2.0f) * 0.8f)),
          static_cast<std::uint8_t>(NearestLevel(channel(4.0f)))};
}

// Draws the word with every font pixel as a scale x scale block, coloured by
// the hue ramp across the word, over a dark grey shadow one pixel down-right.
void DrawWord(IndexedImage& image, std::string_view word, int left, int top, int scale) {
  const int width = WordWidth(word);
  const int shadow = Palette::GreyIndex(12);
  for (int pass = 0; pass < 2; ++pass) {
    int column = 0;
    for (char letter : word) {
      const Glyph* glyph = FindGlyph(letter);
      if (!glyph) continue;
      for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < int(glyph->rows[row].size()); ++col) {
          if (glyph->rows[row][col] != '#') continue;
          Rgb level = HueRamp(float(column + col) / float(width - 1));
          int index = pass == 0 ? shadow : Palette::CubeIndex(level.r, level.g, level.b);
          int offset = pass == 0 ? 1 : 0;
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
              image.Set(left + (column + col) * scale + dx + offset, top + row * scale + dy + offset, index);
        }
      }
      column += int(glyph->rows[0].size()) + 1;
    }
  }
}

IndexedImage DrawLogo() {
  IndexedImage image(kWidth, kHeight, static_cast<std::uint8_t>(Palette::CubeIndex(4, 4, 4)));
  DrawColourCube(image, 16.0f, 16.0f, 14.0f);
  constexpr std::string_view kWord = "Trihue";
  constexpr int kScale = 3;
  const int text_left = 34 + (kWidth - 34 - WordWidth(kWord) * kScale) / 2;
  DrawWord(image, kWord, text_left, (kHeight - 7 * kScale) / 2, kScale);
  return image;
}

// Appends little-endian fields to a byte buffer.
class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::size_t capacity) { bytes_.reserve(capacity); }
  void U8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
  void U16(std::uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(v);
    U16(v >> 16);
  }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The file: BITMAPFILEHEADER, BITMAPINFOHEADER, 256 RGBQUADs, then the rows
// bottom-up, each padded to a multiple of 4 bytes.
std::vector<std::uint8_t> EncodeBmp(const IndexedImage& image, const Palette& palette) {
  const std::uint32_t stride = (std::uint32_t(image.width()) + 3) & ~3u;
  const std::uint32_t image_size = stride * std::uint32_t(image.height());
  const std::uint32_t bits_offset = 14 + 40 + 256 * 4;
  LittleEndianWriter out(bits_offset + image_size);
  out.U8('B');
  out.U8('M');
  out.U32(bits_offset + image_size);
  out.U32(0);  // two reserved words
  out.U32(bits_offset);
  out.U32(40);  // biSize
  out.U32(std::uint32_t(image.width()));
  out.U32(std::uint32_t(image.height()));  // positive: bottom-up
  out.U16(1);                              // biPlanes
  out.U16(8);                              // biBitCount
  out.U32(0);                              // biCompression: BI_RGB
  out.U32(image_size);
  out.U32(2835);  // 72 dots per inch, in pixels per metre
  out.U32(2835);
  out.U32(256);  // biClrUsed
  out.U32(0);    // biClrImportant: all of them
  for (const Rgb& c : palette.colors()) {
    out.U8(c.b);
    out.U8(c.g);
    out.U8(c.r);
    out.U8(0);
  }
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width(); ++x) out.U8(image.At(x, y));
    for (std::uint32_t x = std::uint32_t(image.width()); x < stride; ++x) out.U8(0);
  }
  return out.Take();
}

// Writes beside the target and renames, so that an interrupted build never
// leaves a partial bitmap that looks up to date.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.flush();
    if (!out) return false;
  }
  // std::rename does not replace a file on Windows; this does, everywhere.
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_logo <output.bmp>\n");
    return 2;
  }
  const std::vector<std::uint8_t> bmp = EncodeBmp(DrawLogo(), Palette());
  if (!WriteFileAtomically(argv[1], bmp)) {
    std::fprintf(stderr, "draw_logo: error: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
