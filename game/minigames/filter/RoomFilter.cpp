/*
 * Lets the player throw pebbles at a fan that shows one shape at a time, until the pebbles are
 * used up and the fan jams. The timer sends a shape away and the end of its art brings the next
 * one; during a throw the timer is stopped and the end of the pebble's art takes over that job. A
 * throw passes through kThrowing and kResult, and Tuli's special and the pebble's art, which may
 * end in either order, must both be over before the next one. gRoomFilterData says which pebbles
 * are left, and must be put in order before the objects are created from it.
 */
#include "game/minigames/filter/RoomFilter.h"
#include "game/framework/story/NodeIds.h"

#include <string>

#include "QelSDK/src/foundation/EventData.h"
#include "QelSDK/src/foundation/Random.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/story/ProgressState.h"
#include "game/minigames/filter/RoomFilterData.h"

namespace {

constexpr int kFanStopped = 0;
constexpr int kFanSpinning = 1;
constexpr int kBlurSequence = 0;

constexpr int kFanShapeX = 463;
constexpr int kFanShapeY = 91;
constexpr int kFanZ = 1;
constexpr int kBlurZ = 2;
constexpr int kFanShapeZ = 3;
constexpr int kPebbleZ = 4;

struct Pebble {
  const char* object;
  const char* sprite;
};

// The position in this table is the pebble's number throughout: it indexes pebbles_ and the
// record, and is the number of the matching shape on the fan.
constexpr Pebble kPebbles[RoomFilter::kPebbleCount] = {
    {"sphere", "filter_sphere_pebble"},     {"Cylinder", "filter_cylinder_pebble"}, {"cube", "filter_square_pebble"},
    {"triangle", "filter_triangle_pebble"}, {"diamond", "filter_diamond_pebble"},
};

constexpr const char* kEnterMusic = "Filterjam_music_22k";
constexpr const char* kWinMusic = "filterjam_win_22k";
constexpr const char* kAfterWinMusic = "filterjam_music_22k";

// Tuli's lines.
constexpr int kMissCues[] = {24540, 24560};
constexpr int kFirstArrivalCue = 24470;
constexpr int kLaterArrivalCues[] = {24490, 24500};
constexpr int kClickedCues[] = {24510, 24520, 24530};
constexpr int kJammedCue = 24690;
constexpr const char* kJammedSpeech = "zorb_24690";

// Taking the array by reference lets the compiler count the cues, also for a braced list as in
// HitCue.
template <size_t N>
int AnyOf(const int (&cues)[N]) {
  return cues[Qel::GetRandom().Next() % static_cast<int>(N)];
}

void PlayFilterSound(GameSound* sound, SoundLoop loop) {
  if (sound) sound->Play(loop, SoundStart::kRestart);
}

void StopFilterSound(GameSound* sound) {
  if (sound) sound->Stop();
}

}  // namespace

RoomFilter::RoomFilter()
    : MiniGameRoom({kNotOnReplayScreen, &ProgressState::filterJammed, ProgressState::kTankThread, Node::kVolcano}) {}

// The room gets the raw pointer and ownObjects_ the ownership, so the returned pointer is good
// until DeleteObjects.
template <typename T>
T* RoomFilter::AddOwnObject(std::unique_ptr<T> object, float x, float y, int z) {
  // Fetched before the move below, which leaves `object` empty.
  T* added = object.get();
  added->SetPositionAndZ(x, y, z);
  AddObject(added);
  ownObjects_.push_back(std::move(object));
  return added;
}

void RoomFilter::Enter() {
  EnterMiniGameFiles("Filter", "Filter", "RoomFilterObjs", "RoomFilterData", "RoomFilterCC");
  tuliBody_ = AddCharacter(kTuliSlot, "Tuli", "Tulihead", "Filter_TuliAnimPos", {.leavesByExits = true, .bobs = true});
  if (!tuliBody_) MissingObject("Tuli");
  // The jam ends with Tuli swimming out north: without that exit the room
  // could never be left.
  bool hasNorthExit = false;
  for (size_t i = 0; i < GetExits().GetCount(); ++i) hasNorthExit |= GetExits().GetAt(i)->direction == kNorth;
  if (!hasNorthExit) BadTuning("exit", "has no line to the north");
  for (int pebble = 0; pebble < kPebbleCount; ++pebble) {
    RequireSequence(tuliBody_, ResultSpecial(pebble).Number());
  }
  // Has to come before CreateObjects, which hides pebbles by the record.
  CheckRecord();

  clank_ = GetSound("filterclank", "final_thunk");
  buzz_ = GetSound("filterbuzz", "filter_fan");
  rightPebble_ = GetSound("rightpebble", "pebble_hit");
  wrongPebble_ = GetSound("wrongpebble", "pebble_miss");
  tailSwish_ = GetSound("tailswish", "tail_whip");
  swimSwoosh_ = GetSound("swimswoosh", "fish_move_6");
  GetMusicManager().Queue(kEnterMusic, MusicQueue::kClearFirst);
  GetMusicManager().Play(MusicChange::kFade);

  CreateObjects();
  timer_ = AddTimer("FilterTimer", kShapeMs);
  // Forces a draw, since PickShape keeps a shape whose pebble is still present.
  shape_ = kNoShape;
  PickShape();
  // PickShape has just started the timer; it is held until the first Update, so that the first
  // shape's time does not run before then.
  timer_->Stop(TimerStop::kSilent);
  state_ = kEntering;
  pebbleResult_ = kNoResult;
  firstUpdate_ = true;
  lastHit_ = false;
  resultSpecialOver_ = false;
  voice_ = nullptr;
  SetEscapeTarget(Node::kVolcano);
}

void RoomFilter::CheckRecord() {
  RoomFilterData& record = gRoomFilterData;
  // A jammed filter starts over. So does a record that could never bring the
  // jam: without a pebble present nothing could show on the fan, and with
  // none left to throw the fan would stay empty on every visit.
  if (GetProgressState().filterJammed || !AnyPebblePresent() || record.remaining <= 0) {
    // Both fields are reset together because OnPebbleEnded changes them together: remaining counts
    // the pebbles still present.
    record.present.fill(RoomFilterData::kPresent);
    record.remaining = kPebbleCount;
  }
}

void RoomFilter::CreateObjects() {
  fan_ = AddOwnObject(std::make_unique<SpriteObject>("fan", "filter_fan", SpriteObject::kGameClock), 0, 0, kFanZ);
  fanShape_ = AddOwnObject(std::make_unique<SpriteObject>("Fanshape", "filtOBA_Filtershapes", SpriteObject::kGameClock),
                           kFanShapeX, kFanShapeY, kFanShapeZ);
  fanBlur_ = AddOwnObject(std::make_unique<SpriteObject>("fanshapeblur", "filtOBA_blur", SpriteObject::kGameClock),
                          kFanShapeX, kFanShapeY, kBlurZ);
  RequireSequence(fan_, kFanSpinning);
  RequireSequence(fanShape_, kFanShapeSequences - 1);
  fan_->PlaySequence(kFanSpinning);
  fanBlur_->PlaySequence(kBlurSequence);
  for (int i = 0; i < kPebbleCount; ++i) {
    Clickable* pebble = AddOwnObject(
        std::make_unique<Clickable>(kPebbles[i].object, kPebbles[i].sprite, SpriteObject::kGameClock), 0, 0, kPebbleZ);
    RequireSequence(pebble, kPebbleBounces);
    pebble->SetRolloverCursor(kRolloverHand);
    pebble->PlaySequence(kPebbleInPlace);
    // A pebble already used still gets its object, so that pebbles_ has an entry for each number.
    if (!gRoomFilterData.IsPresent(i)) pebble->Hide();
    pebbles_[i] = pebble;
  }
}

// Objects leave the room before clear() deletes them, and the raw pointers are cleared because
// they would otherwise dangle.
void RoomFilter::DeleteObjects() {
  for (const auto& object : ownObjects_) RemoveObject(object.get());
  ownObjects_.clear();
  pebbles_.fill(nullptr);
  fan_ = nullptr;
  fanShape_ = nullptr;
  fanBlur_ = nullptr;
}

void RoomFilter::Leave() {
  DeleteObjects();
  LeaveMiniGame();
}

void RoomFilter::Update() {
  if (firstUpdate_) {
    firstUpdate_ = false;
    PlayFilterSound(buzz_, SoundLoop::kLoop);
    // The state stays kEntering, and clicks are ignored, until the arrival event comes in
    // OnCustomEvent.
    PlayEntrance(kTuliSlot);
    timer_->Start();
  }
  MiniGameRoom::Update();
}

bool RoomFilter::AnyPebblePresent() const {
  for (int pebble = 0; pebble < kPebbleCount; ++pebble) {
    if (gRoomFilterData.IsPresent(pebble)) return true;
  }
  return false;
}

// Returns -1 for anything that is no pebble; the null test matters because DeleteObjects leaves
// null entries.
int RoomFilter::PebbleIndex(const GenericObject* object) const {
  for (int i = 0; i < kPebbleCount; ++i) {
    if (object && object == pebbles_[i]) return i;
  }
  return -1;
}

// Keeps shape_ if its pebble is still present, so a caller that wants a new draw sets kNoShape
// first. The loop must end because at least one pebble is present, and the same shape may come
// twice in a row.
void RoomFilter::PickShape() {
  // Only a pebble still present may show, so without one there is nothing
  // to draw.
  if (!AnyPebblePresent()) return;
  while (shape_ == kNoShape || !gRoomFilterData.IsPresent(shape_)) shape_ = Qel::GetRandom().Next() % kPebbleCount;
  // The fan's art holds a block of sequences for each phase: shape n shows with n, reacts to a
  // throw with n + kAfterThrow and leaves with n + kLeaving.
  fanShape_->PlaySequence(shape_);
  timer_->Start(kShapeMs);
}

void RoomFilter::OnTimer(GameTimer* timer) {
  // The end of the leaving sequence reaches OnFanShapeEnded, which picks the next shape and so
  // starts the timer again.
  if (timer == timer_) fanShape_->PlaySequence(shape_ + kLeaving);
  MiniGameRoom::OnTimer(timer);
}

void RoomFilter::OnGameClicked(GenericObject* object) {
  // Waiting for kReady keeps a second click from replacing chosen_ while a throw is under way.
  if (state_ != kReady) return;
  if (object == tuliBody_) {
    SayLine(Line::kTuliClicked);
    return;
  }
  const int index = PebbleIndex(object);
  if (index >= 0) Throw(index);
}

// Only notes the pebble. Whether it hits is decided in ShowResult, when this special ends, against
// the shape on the fan at that moment.
void RoomFilter::Throw(int index) {
  CharacterPlaySpecial(kTuliSlot, ThrowSpecial(index));
  chosen_ = index;
  state_ = kThrowing;
  PlayFilterSound(swimSwoosh_, SoundLoop::kOnce);
}

void RoomFilter::ShowResult() {
  state_ = kResult;
  resultSpecialOver_ = false;
  CharacterPlaySpecial(kTuliSlot, ResultSpecial(chosen_));
  // The shape must still show: one that has started to leave is missed.
  const bool hit = chosen_ == shape_ && fanShape_->GetSequence() < kLeaving;
  if (hit) {
    PlayFilterSound(rightPebble_, SoundLoop::kOnce);
    pebbleResult_ = kHit;
  } else {
    PlayFilterSound(wrongPebble_, SoundLoop::kOnce);
    pebbleResult_ = kMiss;
  }
  // Kept apart from pebbleResult_, which OnPebbleEnded clears before FinishThrow chooses its line.
  lastHit_ = hit;
  // kHit and kMiss double as the numbers of the pebble's sequences.
  pebbles_[chosen_]->PlaySequence(pebbleResult_);
  // Keeps the shape on the fan while the pebble is on its way; OnPebbleEnded sends it off.
  timer_->Stop(TimerStop::kSilent);
  PlayFilterSound(tailSwish_, SoundLoop::kOnce);
  PlayFilterSound(swimSwoosh_, SoundLoop::kOnce);
}

// Called by whichever ending comes last: by OnCustomEvent if the pebble is already done, by
// OnPebbleEnded if Tuli's special is.
void RoomFilter::FinishThrow() {
  state_ = kReady;
  resultSpecialOver_ = false;
  CharacterIdle(kTuliSlot);
  EndScriptedSequence();
  SayLine(lastHit_ ? Line::kHit : Line::kMiss);
}

void RoomFilter::OnCustomEvent(int code, std::intptr_t data) {
  auto* body = Qel::FromEventData<GenericObject>(data);
  if (code == GameEvent::kCharacterArrived && body == tuliBody_) {
    RoomFilterData& record = gRoomFilterData;
    SayLine(record.introHeard ? Line::kLaterArrival : Line::kFirstArrival);
    // Kept in the record and not in the room, so that a later visit gets the other arrival lines.
    record.introHeard = 1;
    state_ = kReady;
  } else if (code == GameEvent::kSpecialSequenceEnded && body == tuliBody_) {
    if (state_ == kThrowing) {
      ShowResult();
    } else if (state_ == kResult) {
      // Art whose pebble is still on its way waits for it.
      if (pebbleResult_ == kNoResult) {
        FinishThrow();
      } else {
        resultSpecialOver_ = true;
      }
    } else if (state_ == kWon) {
      // The jam came while Tuli's special was still running, and its end now brings the last line.
      state_ = kFinalLine;
      SayLine(Line::kJammed);
    }
  } else if (code == GameEvent::kDialogueFinished && state_ == kFinalLine) {
    // SayLine gives the last line as a dialogue, so its end arrives here and not in
    // OnSoundFinished.
    SwimOutToNode(kTuliSlot, kNorth, SwimOutStart::kAtOnce);
  }
  MiniGameRoom::OnCustomEvent(code, data);
}

void RoomFilter::OnSequenceEnd(GenericObject* object) {
  if (object && object == fanShape_) {
    OnFanShapeEnded();
  } else {
    const int index = PebbleIndex(object);
    // A result is pending only while the thrown pebble is on its way, so the end of any other
    // pebble art is ignored.
    if (index >= 0 && index == chosen_ && pebbleResult_ != kNoResult) OnPebbleEnded(index);
  }
  MiniGameRoom::OnSequenceEnd(object);
}

void RoomFilter::OnFanShapeEnded() {
  // After the last hit there is no shape left to pick, so the fan's overlay goes away for good.
  if (gRoomFilterData.remaining <= 0 || !AnyPebblePresent()) {
    fanShape_->Hide();
    fanBlur_->Hide();
    return;
  }
  // The sequence playing when the end arrives decides: art that chains the
  // shape's after-throw sequence into its leaving has begun the leaving by
  // then, and the next shape comes at once.
  const int playing = fanShape_->GetSequence();
  if (playing >= kLeaving) {
    shape_ = kNoShape;
    PickShape();
  } else if (playing >= kAfterThrow) {
    // Art that ends the after-throw sequence instead of chaining it: the
    // shape leaves all the same.
    fanShape_->PlaySequence(playing - kAfterThrow + kLeaving);
  }
}

void RoomFilter::OnPebbleEnded(int index) {
  Clickable* pebble = pebbles_[index];
  const bool hit = pebbleResult_ == kHit;
  // Cleared before anything else happens, as OnCustomEvent takes kNoResult to mean that the pebble
  // is done.
  pebbleResult_ = kNoResult;
  if (hit) {
    RoomFilterData& record = gRoomFilterData;
    pebble->Hide();
    --record.remaining;
    // From here on PickShape can no longer draw this shape.
    record.present[index] = 0;
  } else {
    pebble->PlaySequence(kPebbleInPlace);
  }
  // The shape plays its after-throw sequence; one already leaving goes on.
  const int showing = fanShape_->GetSequence();
  // This happens after a miss too, so a shape is never left standing with the timer stopped.
  if (showing < kLeaving) fanShape_->PlaySequence(showing + kAfterThrow);
  if (hit && gRoomFilterData.remaining <= 0) {
    Jam();
  } else if (state_ == kResult && resultSpecialOver_) {
    FinishThrow();
  }
}

// Runs inside OnPebbleEnded for the last pebble, when Tuli's special may or may not be over; the
// two branches at the end cover both cases.
void RoomFilter::Jam() {
  StopFilterSound(buzz_);
  StopFilterSound(rightPebble_);
  PlayFilterSound(clank_, SoundLoop::kOnce);
  BeginScriptedSequence();
  fan_->PlaySequence(kFanStopped);
  MusicManager& music = GetMusicManager();
  music.Stop();
  // The win piece replaces what was queued, and the other piece is appended to follow it.
  music.Queue(kWinMusic, MusicQueue::kClearFirst);
  music.Queue(kAfterWinMusic, MusicQueue::kAppend);
  music.Play(MusicChange::kFade);
  WinInStory();
  if (state_ == kResult && resultSpecialOver_) {
    // Tuli is done already: the last line follows at once.
    state_ = kFinalLine;
    SayLine(Line::kJammed);
  } else {
    // OnCustomEvent goes on from kWon when Tuli's special ends.
    state_ = kWon;
  }
}

// Counts what is left after the hit: the first hit takes remaining from 5 to 4 and picks 24570 or
// 24580. The last hit does not get here because Jam takes over, and 0 makes SayLine say nothing.
int RoomFilter::HitCue() const {
  switch (gRoomFilterData.remaining) {
    case 4:
      return AnyOf({24570, 24580});
    case 3:
      return AnyOf({24600, 24610});
    case 2:
      return AnyOf({24630, 24640});
    case 1:
      return AnyOf({24660, 24670, 24680});
    default:
      return 0;
  }
}

void RoomFilter::SayLine(Line line) {
  // An ordinary line is dropped while another is playing; the jam line stops that one instead.
  if (line != Line::kJammed && voice_ && voice_->IsPlaying()) return;
  // Tuli cannot be clicked while speaking. The exits below that start no sound enable the body
  // again at once; after a voice OnSoundFinished does it.
  tuliBody_->Disable();
  int cue = 0;
  switch (line) {
    case Line::kJammed:
      StopFilterSound(voice_);
      QueueLine(kTuliSlot, kJammedSpeech, kJammedCue);
      StartDialogue(Mouth::kNormal, DialogueControl::kPlayer);
      return;
    case Line::kMiss:
      cue = AnyOf(kMissCues);
      break;
    case Line::kHit:
      cue = HitCue();
      break;
    case Line::kFirstArrival:
      cue = kFirstArrivalCue;
      break;
    case Line::kLaterArrival:
      cue = AnyOf(kLaterArrivalCues);
      break;
    case Line::kTuliClicked:
      cue = AnyOf(kClickedCues);
      break;
  }
  if (!cue) {
    tuliBody_->Enable();
    return;
  }
  voice_ = CreateSpeech(cue);
  if (voice_) {
    voice_->Play(SoundLoop::kOnce, SoundStart::kRestart);
  } else {
    tuliBody_->Enable();
  }
}

void RoomFilter::OnSoundFinished(GameSound* sound) {
  // The comparison with voice_ matters because the room's other sounds end here as well.
  if (sound && sound == voice_) tuliBody_->Enable();
  MiniGameRoom::OnSoundFinished(sound);
}
