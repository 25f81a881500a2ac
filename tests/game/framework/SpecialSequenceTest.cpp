// A special sequence is named, never a bare number or a room's state: the
// calls that play one refuse both at compile time. (A state constant once hid
// a sequence constant of the same name, and the finale played the wrong
// sequence.)

#include "game/framework/dialogue/SpecialSequence.h"

#include <type_traits>

#include "game/framework/dialogue/CharacterAnimator.h"
#include "game/framework/nodes/RoomNode.h"

namespace {

// A room's states, as rooms write them: an unscoped enum, a scoped one, an int.
enum State { kCheering = 15, kStoryWin = 13 };
enum class Step { kCough = 1 };
constexpr int kComesRound = 2;

template <typename Sequence>
concept RoomPlays = requires(RoomNode& room, Sequence sequence) {
  room.CharacterPlaySpecial(0, sequence);
};
template <typename Sequence>
concept AnimatorPlays = requires(CharacterAnimator& animator, Sequence sequence) {
  animator.PlaySpecial(sequence, 0, 0);
};

static_assert(RoomPlays<SpecialSequence>);
static_assert(!RoomPlays<int>);
static_assert(!RoomPlays<decltype(kComesRound)>);
static_assert(!RoomPlays<State>);
static_assert(!RoomPlays<Step>);
static_assert(!RoomPlays<unsigned>);
static_assert(!RoomPlays<double>);
static_assert(AnimatorPlays<SpecialSequence>);
static_assert(!AnimatorPlays<int>);
static_assert(!AnimatorPlays<State>);

// Not even spelled out does a state or another kind of number become one.
static_assert(std::is_constructible_v<SpecialSequence, int>);
static_assert(!std::is_constructible_v<SpecialSequence, State>);
static_assert(!std::is_constructible_v<SpecialSequence, Step>);
static_assert(!std::is_constructible_v<SpecialSequence, unsigned>);
static_assert(!std::is_constructible_v<SpecialSequence, long>);
static_assert(!std::is_constructible_v<SpecialSequence, char>);
static_assert(!std::is_constructible_v<SpecialSequence, bool>);
static_assert(!std::is_constructible_v<SpecialSequence, double>);
static_assert(!std::is_convertible_v<int, SpecialSequence>);
static_assert(!std::is_convertible_v<SpecialSequence, int>);

}  // namespace
