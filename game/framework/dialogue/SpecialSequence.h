#pragma once
// A body sequence a character plays as a special animation: a gesture, a
// handover, a swim through an arch, anything besides the sequences its
// animator plays by itself. The number is the sequence's in the character's
// body sprite. Only a SpecialSequence names one: neither a bare number nor a
// room's state converts to it, so a room names each sequence it plays as a
// member of its class, for what it shows:
//
//   static constexpr SpecialSequence kTuliTakesBracelet{21};
//   CharacterPlaySpecial(kTuliSlot, kTuliTakesBracelet);
//
// A room that plays one of a run of sequences (a swim to the third of five
// tikis) counts on from the run's first with After.

#include <concepts>

class SpecialSequence {
 public:
  explicit constexpr SpecialSequence(int number) : number_(number) {}
  // Nothing but an int is a sequence number: an enum (a room's states) or an
  // unsigned, floating or character value is refused.
  template <typename T>
  requires(!std::same_as<T, int>) explicit SpecialSequence(T) = delete;

  constexpr int Number() const { return number_; }
  // The sequence `steps` places after this one in the body sprite.
  constexpr SpecialSequence After(int steps) const { return SpecialSequence(number_ + steps); }

  friend constexpr bool operator==(SpecialSequence, SpecialSequence) = default;

 private:
  int number_;
};
