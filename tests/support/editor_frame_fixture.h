// The editor's window on the real TRIHUE.DLT for in-process tests on
// Windows: the frame with answers of the test's own in place of the modal
// prompts, and a message loop that runs until the newest change is on screen.
#ifndef TRIHUE_TESTS_SUPPORT_EDITOR_FRAME_FIXTURE_H
#define TRIHUE_TESTS_SUPPORT_EDITOR_FRAME_FIXTURE_H

#include <windows.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/paramblock.h"
#include "maps/solid_pattern_map.h"
#include "support/render_gate.h"
#include "support/scene_fixture.h"
#include "plugin_host/texture_setup.h"
#include "material_editor/windows/editor_frame.h"

class EditorFrameSuite : public PluginSuite {
 protected:
  void SetUp() override {
    PluginSuite::SetUp();
    texhost::RegisterStandardMaps();
    frame_ = std::make_unique<texhost::EditorFrame>(texhost::CreateTrihue(), Prompts(), nullptr, SlotOptions());
    frame_->SetClosedListener([this] { ++closed_; });
    ASSERT_TRUE(RunUntilSettled());
  }
  void TearDown() override {
    renderGate_.Open();
    frame_.reset();
    host::SetAnimateMode(false);
    RunPosted();
  }

  // Three render threads, and renders that pass renderGate_ as they begin.
  texhost::SampleSlotOptions SlotOptions() {
    return texhost::SampleSlotOptions{.threads = 3, .renderStarting = [this] { renderGate_.Pass(); }};
  }

  texhost::EditorPrompts Prompts() {
    return texhost::EditorPrompts{
        [this](HWND, texhost::FileKind kind) {
          openKinds_.push_back(kind);
          return openAnswer_;
        },
        [this](HWND, texhost::FileKind) { return saveAnswer_; },
        [this](HWND, const RECT& button) {
          mapAsks_.push_back(button);
          return mapAnswer_ ? texhost::FindMapKind(*mapAnswer_) : nullptr;
        },
        [this](HWND, const std::string& message) { errors_.push_back(message); },
        [this](HWND, const std::string& document) {
          unsavedAsks_.push_back(document);
          return unsavedAnswer_;
        },
    };
  }

  // Dispatches what is queued.
  static void RunPosted() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  // Runs the message loop until the newest change is in the picture on
  // screen. Each wait ends as a message arrives; the limit only turns a hang
  // into a failure.
  bool RunUntilSettled() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < limit) {
      RunPosted();
      if (frame_->Settled() && frame_->SlotView().PaintedGeneration() == frame_->Slot().ShownGeneration()) return true;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000, QS_ALLINPUT);
    }
    return false;
  }

  Texmap* Texture() { return frame_->Editor().Texture(); }
  Color TextureColor(int index) {
    Color c;
    Interval valid = kForeverInterval;
    dynamic_cast<IParamBlock*>(Texture()->GetReference(1))->GetValue(index, frame_->Editor().Time(), c, valid);
    return c;
  }

  RenderGate renderGate_;  // before the frame, whose render thread passes it
  std::unique_ptr<texhost::EditorFrame> frame_;
  std::optional<std::string> openAnswer_, saveAnswer_, mapAnswer_;
  std::vector<texhost::FileKind> openKinds_;
  std::vector<RECT> mapAsks_;
  std::vector<std::string> errors_;
  texhost::UnsavedChanges unsavedAnswer_ = texhost::UnsavedChanges::kKeepEditing;
  std::vector<std::string> unsavedAsks_;
  int closed_ = 0;
};

#endif
