// Damaged input never crashes the readers: every truncation and a sweep of
// single-byte corruptions of the compiled resources, of a dialog template in
// each layout and of a library file give an error or a usable result. Run
// these under the asan preset as well, where an out-of-bounds read fails.
#include <windows.h>
#include <win32/bitmap.h>
#include <win32/byte_source.h>
#include <win32/dialog_template.h>
#include <win32/elf_section.h>
#include <win32/module.h>
#include <win32/module_resources.h>
#include <win32/resource_file.h>

#include <gtest/gtest.h>

#include <string>

#include "resource.h"
#include "win32_test_support.h"

namespace {

using win32_test::Bytes;

constexpr UINT kStringIds[] = {IDS_ORIGIN_COLOR, IDS_X_COLOR, IDS_Y_COLOR, IDS_Z_COLOR,
                               IDS_TRIHUE_PARAMETERS, IDS_TRIHUE_CLASS_NAME, IDS_NONE};

// Reads a parsed bitmap up to the last byte of every row, where a wrong
// stride or height would reach past the pixels.
void TouchBitmap(const win32::Bitmap& bitmap) {
  ASSERT_GE(bitmap.stride() * 8, std::size_t(bitmap.width()) * bitmap.bit_count());
  for (int y = 0; y < bitmap.height(); ++y) {
    std::span<const std::uint8_t> row = bitmap.Row(y);
    ASSERT_EQ(row.size(), bitmap.stride());
    bitmap.ColorAt(0, y);
    bitmap.ColorAt(bitmap.width() - 1, y);
  }
}

// A template cannot describe more controls than its bytes can hold.
void TouchTemplate(const win32::DialogTemplate& dialog, std::size_t size) {
  EXPECT_LE(dialog.items.size() * 24, size);
  for (const win32::DialogItem& item : dialog.items) {
    EXPECT_LE(item.title_text().size() + item.class_name().size() + item.creation_data.size(), size);
  }
}

// Makes a module of bytes that parsed, and uses every accessor on it.
void UseResources(const Bytes& bytes) {
  const HINSTANCE module = win32::CreateModuleFromResources(bytes, "damaged");
  ASSERT_NE(module, nullptr);
  for (UINT id : kStringIds) {
    char small[4], large[256];
    EXPECT_LE(LoadStringA(module, id, small, sizeof small), 3);
    EXPECT_LT(LoadStringA(module, id, large, sizeof large), 256);
  }
  for (WORD page : {WORD(IDD_TRIHUE_PARAMS), WORD(IDD_TRIHUE_ABOUT)}) {
    if (win32::Result<win32::DialogTemplate> dialog = win32::LoadDialogTemplate(module, page)) {
      TouchTemplate(*dialog, bytes.size());
    }
  }
  if (win32::Result<win32::Bitmap> logo = win32::LoadBitmapResource(module, WORD(IDB_TRIHUE_LOGO))) TouchBitmap(*logo);
  win32::DestroyModule(module);
}

// The values a corrupted byte takes: its complement, and the bytes that
// mean "none", "ordinal follows" and "a little more".
std::vector<std::uint8_t> CorruptionsOf(std::uint8_t byte) {
  return {std::uint8_t(~byte), 0x00, 0xFF, std::uint8_t(byte + 1)};
}

class CompiledResourcesRobustnessTest : public testing::TestWithParam<win32_test::CompiledResources> {
 protected:
  const Bytes original_ = win32_test::ReadFileBytes(GetParam().path);
};

TEST_P(CompiledResourcesRobustnessTest, EveryTruncationFailsOrLosesWholeEntries) {
  const std::size_t full = win32::ResourceFile::Parse(original_)->entries().size();
  for (std::size_t size = 0; size < original_.size(); ++size) {
    SCOPED_TRACE(size);
    const Bytes cut(original_.begin(), original_.begin() + std::ptrdiff_t(size));
    const win32::Result<win32::ResourceFile> res = win32::ResourceFile::Parse(cut);
    if (!res) continue;
    EXPECT_LT(res->entries().size(), full);
    UseResources(cut);
  }
}

TEST_P(CompiledResourcesRobustnessTest, EverySingleByteCorruptionFailsOrStaysUsable) {
  for (std::size_t offset = 0; offset < original_.size(); ++offset) {
    for (std::uint8_t value : CorruptionsOf(original_[offset])) {
      SCOPED_TRACE(testing::Message() << "offset " << offset << ", value " << int(value));
      Bytes damaged = original_;
      damaged[offset] = value;
      if (win32::ResourceFile::Parse(damaged)) UseResources(damaged);
      if (testing::Test::HasFailure()) return;
    }
  }
}

TEST_P(CompiledResourcesRobustnessTest, EveryCorruptionOfThePageTemplatesIsHandled) {
  const win32::Result<win32::ResourceFile> res = win32::ResourceFile::Parse(original_);
  ASSERT_TRUE(res);
  for (WORD page : {WORD(IDD_TRIHUE_PARAMS), WORD(IDD_TRIHUE_ABOUT)}) {
    const win32::ResourceEntry* entry = res->Find(WORD(RT_DIALOG), page, 0x0409);
    ASSERT_NE(entry, nullptr);
    for (std::size_t size = 0; size < entry->data.size(); ++size) {
      const Bytes cut(entry->data.begin(), entry->data.begin() + std::ptrdiff_t(size));
      if (win32::Result<win32::DialogTemplate> dialog = win32::ParseDialogTemplate(cut)) TouchTemplate(*dialog, size);
    }
    for (std::size_t offset = 0; offset < entry->data.size(); ++offset) {
      for (int value = 0; value < 256; ++value) {
        Bytes damaged = entry->data;
        damaged[offset] = std::uint8_t(value);
        if (win32::Result<win32::DialogTemplate> dialog = win32::ParseDialogTemplate(damaged)) {
          TouchTemplate(*dialog, damaged.size());
        }
      }
    }
  }
}

TEST_P(CompiledResourcesRobustnessTest, EveryCorruptionOfTheLogoHeaderIsHandled) {
  const win32::Result<win32::ResourceFile> res = win32::ResourceFile::Parse(original_);
  ASSERT_TRUE(res);
  const win32::ResourceEntry* entry = res->Find(WORD(RT_BITMAP), WORD(IDB_TRIHUE_LOGO), 0x0409);
  ASSERT_NE(entry, nullptr);
  for (std::size_t offset = 0; offset < sizeof(BITMAPINFOHEADER); ++offset) {
    for (int value = 0; value < 256; ++value) {
      Bytes damaged = entry->data;
      damaged[offset] = std::uint8_t(value);
      if (win32::Result<win32::Bitmap> bitmap = win32::Bitmap::Parse(damaged)) TouchBitmap(*bitmap);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Compilers, CompiledResourcesRobustnessTest,
                         testing::ValuesIn(win32_test::CompiledTrihueResources()), testing::PrintToStringParamName());

TEST(ExtendedTemplateRobustnessTest, EveryTruncationAndCorruptionIsHandled) {
  const Bytes original = win32_test::ExtendedDialogTemplate();
  ASSERT_TRUE(win32::ParseDialogTemplate(original));
  for (std::size_t size = 0; size < original.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(win32::ParseDialogTemplate(Bytes(original.begin(), original.begin() + std::ptrdiff_t(size))))
        << "every byte of this template is needed";
  }
  for (std::size_t offset = 0; offset < original.size(); ++offset) {
    for (int value = 0; value < 256; ++value) {
      Bytes damaged = original;
      damaged[offset] = std::uint8_t(value);
      if (win32::Result<win32::DialogTemplate> dialog = win32::ParseDialogTemplate(damaged)) {
        TouchTemplate(*dialog, damaged.size());
      }
    }
  }
}

TEST(LibraryFileRobustnessTest, EveryTruncationAndCorruptionIsHandled) {
  const Bytes original = win32_test::ReadFileBytes(WIN32_FIXTURE_WITH_RESOURCES);
  const Bytes res = win32_test::ReadFileBytes(TRIHUE_RES_PATH);
  // Resources that come out unchanged need no second look; damaged ones that
  // still parse get the same use as in the .res sweeps.
  auto read = [&res](const Bytes& file) {
    const win32::Result<win32::ElfSectionBytes> section =
        win32::ReadElfSection(win32::MemoryByteSource(file), ".rsrc", 1u << 20);
    if (!section || !section->has_value() || **section == res) return;
    if (win32::ResourceFile::Parse(**section)) UseResources(**section);
  };
  for (std::size_t size = 0; size < original.size(); ++size) {
    read(Bytes(original.begin(), original.begin() + std::ptrdiff_t(size)));
  }
  for (std::size_t offset = 0; offset < original.size(); ++offset) {
    for (std::uint8_t value : CorruptionsOf(original[offset])) {
      Bytes damaged = original;
      damaged[offset] = value;
      read(damaged);
    }
  }
}

}  // namespace
