/*
 * Calls the plug-in's exported functions as a host would: library queries, the class descriptor,
 * string lookup and the process entry. These work on state shared by the whole process, namely the
 * module handle in hInstance and the string buffer behind GetString. The tests expect the plug-in
 * to be attached already with TestPluginModule(), so a test that detaches it must attach it again
 * before it ends.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host/customcontrols.h"
#include "host/printers.h"
#include "support/plugin_environment.h"
#include "texture/trihue.h"
#include "trihue_plugin.h"

namespace {

TEST(LibraryEntryPoints, CountVersionAndDescription) {
  EXPECT_EQ(LibNumberClasses(), 1);
  EXPECT_EQ(LibVersion(), 0x07D00500u);
  const TCHAR* description = LibDescription();
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(std::strncmp(description, "Trihue, ", 8), 0) << description;
  EXPECT_LE(std::strlen(description), 255u);
}

// Asking twice gives the same descriptor, and an index on either side of the single valid one, 0,
// gives null.
TEST(LibraryEntryPoints, ClassTable) {
  ClassDesc* desc = LibClassDesc(0);
  ASSERT_NE(desc, nullptr);
  EXPECT_EQ(LibClassDesc(0), desc);
  EXPECT_EQ(desc, GetTrihueDesc());
  EXPECT_EQ(LibClassDesc(1), nullptr);
  EXPECT_EQ(LibClassDesc(-1), nullptr);
}

TEST(ClassDescriptor, AnswersTheTexturesIdentity) {
  ClassDesc* desc = LibClassDesc(0);
  EXPECT_EQ(desc->IsPublic(), 1);
  EXPECT_EQ(desc->BeginCreate(nullptr), 0);
  EXPECT_EQ(desc->EndCreate(nullptr), 0);
  EXPECT_STREQ(desc->ClassName(), "Trihue");
  EXPECT_EQ(desc->SuperClassID(), 0xC10u);
  EXPECT_EQ(desc->ClassID(), Class_ID(0x43070A1B, 0x75D45F3B));
  EXPECT_EQ(desc->Category(), TEXMAP_CAT_3D);
  EXPECT_EQ(desc->OkToCreate(nullptr), 1);
  EXPECT_EQ(desc->HasClassParams(), 0);
  // These two return nothing, so the test only shows that they can be called with a null window
  // and a reset flag.
  desc->EditClassParams(nullptr);
  desc->ResetClassParams(TRUE);
  EXPECT_EQ(desc->NumExtraInterfaces(), 0);
  EXPECT_EQ(desc->GetExtraInterface(0), nullptr);
  EXPECT_EQ(desc->ClassFlags(), 0u);
}

// ClassName hands out a pointer into the buffer that GetString fills, so the next lookup changes
// the text under it. A caller that needs the name for longer has to copy it.
TEST(ClassDescriptor, ClassNameIsTheSharedStringBuffer) {
  const TCHAR* name = LibClassDesc(0)->ClassName();
  ASSERT_STREQ(name, "Trihue");
  GetString(30464);
  EXPECT_STREQ(name, "None");
}

TEST(ClassDescriptor, CreateGivesADefaultTextureWhateverTheFlag) {
  for (BOOL loading : {FALSE, TRUE}) {
    SCOPED_TRACE(loading);
    // Create returns void*, which dynamic_cast does not accept, so the pointer goes back to
    // Animatable* before the checked cast to the texture.
    auto* tex = dynamic_cast<TrihueTexmap*>(static_cast<Animatable*>(LibClassDesc(0)->Create(loading)));
    ASSERT_NE(tex, nullptr);
    host::RefHolder holder(tex);
    EXPECT_EQ(tex->col[0], Color(0, 0, 0));
    EXPECT_EQ(tex->col[1], Color(1, 0, 0));
    EXPECT_EQ(tex->col[2], Color(0, 1, 0));
    EXPECT_EQ(tex->col[3], Color(0, 0, 1));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tex->subTex[i], nullptr);
    EXPECT_NE(tex->xyzGen, nullptr);
    EXPECT_NE(tex->pblock, nullptr);
    // An empty interval contains no time, so a new texture claims no time at which its values are
    // current.
    EXPECT_TRUE(tex->ivalid.IsEmpty());
  }
}

TEST(StringTable, GetString) {
  struct Case {
    int id;
    const char* text;
  } cases[] = {
      {10080, "Origin Color"}, {10081, "X Color"}, {10082, "Y Color"}, {10083, "Z Color"},
      {10090, "Trihue Parameters"}, {30448, "Trihue"}, {30464, "None"},
  };
  for (const Case& c : cases) {
    // Each text is compared before the next lookup, which may overwrite it.
    SCOPED_TRACE(c.id);
    EXPECT_STREQ(GetString(c.id), c.text);
  }
  // An unknown id gives null rather than an empty string, both just past the colour labels and at
  // 0.
  EXPECT_EQ(GetString(10084), nullptr);
  EXPECT_EQ(GetString(0), nullptr);
}

// The made-up handle 0x1234 would show up in hInstance if the refused attach had stored it. Thread
// notifications succeed and leave the handle alone too.
TEST(ProcessEntry, SecondAttachFailsAndChangesNothing) {
  const int customBefore = host::CustomControlsInitCount();
  EXPECT_EQ(DllMain(reinterpret_cast<HINSTANCE>(0x1234), DLL_PROCESS_ATTACH, nullptr), FALSE);
  EXPECT_EQ(hInstance, TestPluginModule());
  EXPECT_EQ(DllMain(TestPluginModule(), DLL_THREAD_ATTACH, nullptr), TRUE);
  EXPECT_EQ(DllMain(TestPluginModule(), DLL_THREAD_DETACH, nullptr), TRUE);
  EXPECT_EQ(hInstance, TestPluginModule());
  EXPECT_EQ(host::CustomControlsInitCount(), customBefore);
}

TEST(ProcessEntry, DetachClearsAndAReattachInitialisesTheControlsAgain) {
  ASSERT_EQ(DllMain(TestPluginModule(), DLL_PROCESS_DETACH, nullptr), TRUE);
  EXPECT_EQ(hInstance, nullptr);
  // String lookup depends on the attached module, so it answers null between detach and attach.
  EXPECT_EQ(GetString(10080), nullptr);
  // Read after the detach, so the difference of one below belongs to the attach alone.
  const int customBefore = host::CustomControlsInitCount();
  ASSERT_EQ(DllMain(TestPluginModule(), DLL_PROCESS_ATTACH, nullptr), TRUE);
  EXPECT_EQ(hInstance, TestPluginModule());
  EXPECT_EQ(host::CustomControlsInitCount(), customBefore + 1);
  EXPECT_EQ(host::CustomControlsLastModule(), TestPluginModule());
  EXPECT_STREQ(GetString(10080), "Origin Color");
}

}  // namespace
