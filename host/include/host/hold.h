// The host's undo system.
//
// Edits made while a hold is open record undo records. Accept closes the hold
// as one labelled undo step (an inner hold merges into the one around it);
// Cancel closes it and takes back what was recorded under it. Undo and Redo
// walk the history of steps; each record notifies its object's dependents
// when it is applied, so that caches refresh.
#ifndef TRIHUE_HOST_HOLD_H
#define TRIHUE_HOST_HOLD_H

#include <memory>
#include <string>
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
  // A record may keep objects of its own, which end with it and are then
  // forgotten in turn.
  void ForgetTarget(const ReferenceTarget* target);

 private:
  struct Step {
    std::string label;
    std::vector<std::unique_ptr<UndoRecord>> records;
  };
  static void UndoRecords(std::vector<std::unique_ptr<UndoRecord>>& records);
  static void RedoRecords(std::vector<std::unique_ptr<UndoRecord>>& records);
  // Moves the records of `target` to `dropped`.
  static void Forget(std::vector<std::unique_ptr<UndoRecord>>& records, const ReferenceTarget* target,
                     std::vector<std::unique_ptr<UndoRecord>>& dropped);

  std::vector<std::vector<std::unique_ptr<UndoRecord>>> open_;  // one entry per nesting level
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  bool restoring_ = false;
};

extern HOST_API Hold theHold;

#endif
