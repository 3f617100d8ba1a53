// The host's undo system.
//
// Edits made while a hold is open record undo records. Accept closes the hold
// as one labelled undo step (an inner hold merges into the one around it);
// Cancel closes it and takes back what was recorded under it. Undo and Redo
// walk the history of steps; each record notifies its object's dependents
// when it is applied, so that caches refresh.
#ifndef TRIHUE_HOST_HOLD_H
#define TRIHUE_HOST_HOLD_H

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/types.h"

class ReferenceTarget;

// One recorded change, able to take itself back and to do itself again.
class HOST_API UndoRecord {
 public:
  virtual ~UndoRecord();
  virtual void Undo() = 0;
  virtual void Redo() = 0;
  // The object that the record changes; the record is dropped when it ends.
  virtual ReferenceTarget* Target() = 0;
};

class HOST_API Hold {
 public:
  Hold();
  ~Hold();
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

  // Non-zero while a hold is open.
  int Holding() const;
  void Begin();
  void Accept(const char* label);
  void Cancel();

  // Takes a record of a change just made; discarded when no hold is open or
  // while undo or redo is being applied.
  void Record(std::unique_ptr<UndoRecord> record);
  // True while Undo, Redo or Cancel applies records.
  bool Restoring() const { return restoring_; }

  // The host's own undo and redo; false when there is nothing to undo or redo.
  bool Undo();
  bool Redo();
  std::vector<std::string> UndoLabels() const;  // oldest first
  std::vector<std::string> RedoLabels() const;  // next to redo first
  // Forgets the history and any open hold.
  void Clear();
  // Drops every record that changes `target`: called when the target ends.
  // It visits only the steps that hold such records, so that ending objects
  // costs no walk of a long history. A record may keep objects of its own,
  // which end with it and are then forgotten in turn.
  void ForgetTarget(const ReferenceTarget* target);

 private:
  struct Step;
  // Steps keep their place in memory while they move between the lists, so
  // that the index below can name them.
  using Steps = std::list<Step>;
  struct Step {
    std::string label;
    std::vector<std::unique_ptr<UndoRecord>> records;
    Steps* list = nullptr;  // the list that holds the step
    Steps::iterator place;  // where it holds it
  };

  void MoveStep(Step& step, Steps& to);
  // Ends the step with its records.
  void Drop(Step& step);
  // Ends the redo history, the newest step first.
  void DropRedoSteps();
  void AddRecord(Step& step, std::unique_ptr<UndoRecord> record);
  void Unindex(Step& step, UndoRecord& record);
  static void UndoRecords(std::vector<std::unique_ptr<UndoRecord>>& records);
  static void RedoRecords(std::vector<std::unique_ptr<UndoRecord>>& records);

  Steps open_;  // one per nesting level, the innermost last
  Steps undo_;  // the oldest first
  Steps redo_;  // the next to redo last
  // For each target with records anywhere above, the steps that hold them
  // and how many each holds, the oldest step first: steps are dropped and
  // records taken off the newest first, so that the entry sought is the last.
  struct StepRecords {
    Step* step;
    size_t records;
  };
  std::unordered_map<const ReferenceTarget*, std::vector<StepRecords>> stepsOf_;
  bool restoring_ = false;
};

extern HOST_API Hold theHold;

#endif
