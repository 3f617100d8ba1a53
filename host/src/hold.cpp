#include "host/hold.h"

#include <algorithm>
#include <iterator>

#include "host/diagnostics.h"

Hold theHold;

UndoRecord::~UndoRecord() = default;

Hold::Hold() = default;
Hold::~Hold() = default;

int Hold::Holding() const { return open_.empty() ? 0 : 1; }

void Hold::Begin() { open_.emplace_back(); }

void Hold::Accept(const char* label) {
  if (open_.empty()) {
    host::Diagnostics::Report(host::DiagnosticKind::kMisuse, "theHold.Accept without an open hold");
    return;
  }
  std::vector<std::unique_ptr<UndoRecord>> records = std::move(open_.back());
  open_.pop_back();
  if (!open_.empty()) {
    // An inner hold becomes part of the one around it.
    for (auto& record : records) open_.back().push_back(std::move(record));
    return;
  }
  if (records.empty()) return;  // nothing changed: no step to undo
  undo_.push_back(Step{label ? label : "", std::move(records)});
  // Ended once the history is whole again: a record that ends may end the
  // objects it kept, which are then forgotten in turn.
  const std::vector<Step> dropped = std::move(redo_);
  redo_.clear();
}

void Hold::Cancel() {
  if (open_.empty()) {
    host::Diagnostics::Report(host::DiagnosticKind::kMisuse, "theHold.Cancel without an open hold");
    return;
  }
  std::vector<std::unique_ptr<UndoRecord>> records = std::move(open_.back());
  open_.pop_back();
  restoring_ = true;
  UndoRecords(records);
  restoring_ = false;
}

void Hold::Record(std::unique_ptr<UndoRecord> record) {
  if (open_.empty() || restoring_ || !record) return;
  open_.back().push_back(std::move(record));
}

bool Hold::Undo() {
  if (!open_.empty()) {
    host::Diagnostics::Report(host::DiagnosticKind::kMisuse, "undo while a hold is open");
    return false;
  }
  if (undo_.empty()) return false;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  restoring_ = true;
  UndoRecords(step.records);
  restoring_ = false;
  redo_.push_back(std::move(step));
  return true;
}

bool Hold::Redo() {
  if (!open_.empty()) {
    host::Diagnostics::Report(host::DiagnosticKind::kMisuse, "redo while a hold is open");
    return false;
  }
  if (redo_.empty()) return false;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  restoring_ = true;
  RedoRecords(step.records);
  restoring_ = false;
  undo_.push_back(std::move(step));
  return true;
}

std::vector<std::string> Hold::UndoLabels() const {
  std::vector<std::string> labels;
  for (const Step& step : undo_) labels.push_back(step.label);
  return labels;
}

std::vector<std::string> Hold::RedoLabels() const {
  std::vector<std::string> labels;
  for (auto it = redo_.rbegin(); it != redo_.rend(); ++it) labels.push_back(it->label);
  return labels;
}

void Hold::Clear() {
  const auto open = std::move(open_);
  const auto undo = std::move(undo_);
  const auto redo = std::move(redo_);
  open_.clear();
  undo_.clear();
  redo_.clear();
}

// The records dropped end only after every list has been walked.
void Hold::ForgetTarget(const ReferenceTarget* target) {
  std::vector<std::unique_ptr<UndoRecord>> dropped;
  for (auto& level : open_) Forget(level, target, dropped);
  for (auto* steps : {&undo_, &redo_}) {
    for (Step& step : *steps) Forget(step.records, target, dropped);
    std::erase_if(*steps, [](const Step& step) { return step.records.empty(); });
  }
}

void Hold::UndoRecords(std::vector<std::unique_ptr<UndoRecord>>& records) {
  for (auto it = records.rbegin(); it != records.rend(); ++it) (*it)->Undo();
}

void Hold::RedoRecords(std::vector<std::unique_ptr<UndoRecord>>& records) {
  for (auto& record : records) record->Redo();
}

void Hold::Forget(std::vector<std::unique_ptr<UndoRecord>>& records, const ReferenceTarget* target,
                  std::vector<std::unique_ptr<UndoRecord>>& dropped) {
  const auto kept = std::stable_partition(records.begin(), records.end(),
                                          [target](const std::unique_ptr<UndoRecord>& r) { return r->Target() != target; });
  std::move(kept, records.end(), std::back_inserter(dropped));
  records.erase(kept, records.end());
}
