#include "host/hold.h"

#include <algorithm>
#include <iterator>

#include "host/diagnostics.h"

Hold theHold;

UndoRecord::~UndoRecord() = default;

Hold::Hold() = default;
Hold::~Hold() = default;

int Hold::Holding() const { return open_.empty() ? 0 : 1; }

void Hold::Begin() {
  Step& step = open_.emplace_back();
  step.list = &open_;
  step.place = std::prev(open_.end());
}

void Hold::Accept(const char* label) {
  if (open_.empty()) {
    host::Diagnostics::Report(host::DiagnosticKind::kMisuse, "theHold.Accept without an open hold");
    return;
  }
  Step& inner = open_.back();
  if (open_.size() > 1) {
    // An inner hold becomes part of the one around it.
    Step& outer = *std::prev(inner.place);
    for (auto& record : inner.records) {
      Unindex(inner, *record);
      AddRecord(outer, std::move(record));
    }
    open_.pop_back();
    return;
  }
  if (inner.records.empty()) {  // nothing changed: no step to undo
    open_.pop_back();
    return;
  }
  inner.label = label ? label : "";
  DropRedoSteps();
  MoveStep(inner, undo_);
}

void Hold::Cancel() {
  if (open_.empty()) {
    host::Diagnostics::Report(host::DiagnosticKind::kMisuse, "theHold.Cancel without an open hold");
    return;
  }
  Step& step = open_.back();
  restoring_ = true;
  UndoRecords(step.records);
  restoring_ = false;
  Drop(step);
}

void Hold::Record(std::unique_ptr<UndoRecord> record) {
  if (open_.empty() || restoring_ || !record) return;
  AddRecord(open_.back(), std::move(record));
}

bool Hold::Undo() {
  if (!open_.empty()) {
    host::Diagnostics::Report(host::DiagnosticKind::kMisuse, "undo while a hold is open");
    return false;
  }
  if (undo_.empty()) return false;
  Step& step = undo_.back();
  restoring_ = true;
  UndoRecords(step.records);
  restoring_ = false;
  MoveStep(step, redo_);
  return true;
}

bool Hold::Redo() {
  if (!open_.empty()) {
    host::Diagnostics::Report(host::DiagnosticKind::kMisuse, "redo while a hold is open");
    return false;
  }
  if (redo_.empty()) return false;
  Step& step = redo_.back();
  restoring_ = true;
  RedoRecords(step.records);
  restoring_ = false;
  MoveStep(step, undo_);
  return true;
}

std::vector<std::string> Hold::UndoLabels() const {
  std::vector<std::string> labels;
  for (const Step& step : undo_) labels.push_back(step.label);
  return labels;
}

std::vector<std::string> Hold::RedoLabels() const {
  std::vector<std::string> labels;
  // Walked backwards to put the next step to redo first: after steps A, B, C and two undos, redo_
  // holds C, B and the labels read B, C.
  for (auto it = redo_.rbegin(); it != redo_.rend(); ++it) labels.push_back(it->label);
  return labels;
}

// The steps end once the history is empty: a record that ends may end the
// objects it kept, whose own end then finds nothing left to forget.
void Hold::Clear() {
  stepsOf_.clear();
  const Steps open = std::move(open_), undo = std::move(undo_), redo = std::move(redo_);
  open_.clear();
  undo_.clear();
  redo_.clear();
}

// The records dropped end only once every step has been walked: a record that
// ends may end objects it kept, which are forgotten in turn.
void Hold::ForgetTarget(const ReferenceTarget* target) {
  const auto found = stepsOf_.find(target);
  if (found == stepsOf_.end()) return;
  const std::vector<StepRecords> steps = std::move(found->second);
  stepsOf_.erase(found);
  std::vector<std::unique_ptr<UndoRecord>> dropped;
  for (const auto& [step, count] : steps) {
    const auto kept = std::stable_partition(step->records.begin(), step->records.end(),
                                            [target](const std::unique_ptr<UndoRecord>& r) { return r->Target() != target; });
    std::move(kept, step->records.end(), std::back_inserter(dropped));
    step->records.erase(kept, step->records.end());
    // A hold still open stays until its Accept or Cancel, empty or not.
    if (step->records.empty() && step->list != &open_) step->list->erase(step->place);
  }
}

// The list iterator stays valid across the splice: the step keeps its place.
void Hold::MoveStep(Step& step, Steps& to) {
  to.splice(to.end(), *step.list, step.place);
  step.list = &to;
}

// The records end after the step has left its list, for the same reason.
void Hold::Drop(Step& step) {
  for (const auto& record : step.records) Unindex(step, *record);
  const std::vector<std::unique_ptr<UndoRecord>> records = std::move(step.records);
  step.list->erase(step.place);
}

// The step undone first is the newest.
void Hold::DropRedoSteps() {
  while (!redo_.empty()) Drop(redo_.front());
}

// A record that cannot be indexed is not kept: an object's end must find
// every record that names it.
void Hold::AddRecord(Step& step, std::unique_ptr<UndoRecord> record) {
  const ReferenceTarget* target = record->Target();
  step.records.push_back(std::move(record));
  try {
    std::vector<StepRecords>& steps = stepsOf_[target];
    if (!steps.empty() && steps.back().step == &step) {
      ++steps.back().records;
    } else {
      steps.push_back({&step, 1});
    }
  } catch (...) {
    step.records.pop_back();
    throw;
  }
}

void Hold::Unindex(Step& step, UndoRecord& record) {
  const auto found = stepsOf_.find(record.Target());
  if (found == stepsOf_.end()) return;
  std::vector<StepRecords>& steps = found->second;
  const auto entry = std::find_if(steps.rbegin(), steps.rend(), [&](const StepRecords& e) { return e.step == &step; });
  if (entry == steps.rend() || --entry->records > 0) return;
  steps.erase(std::next(entry).base());
  if (steps.empty()) stepsOf_.erase(found);
}

// Newest first: after changes from 1 to 2 and 2 to 3, the value must go back to 2 before 1.
void Hold::UndoRecords(std::vector<std::unique_ptr<UndoRecord>>& records) {
  for (auto it = records.rbegin(); it != records.rend(); ++it) (*it)->Undo();
}

void Hold::RedoRecords(std::vector<std::unique_ptr<UndoRecord>>& records) {
  for (auto& record : records) record->Redo();
}
