#pragma once
// The spoken hint of the screens (sign-in, replay): the captioned cue of the
// object the mouse rests on plays once when the mouse arrives, again only
// after it has left and come back, and moving on to another object cuts the
// playing hint short, except a cue that nothing may cut off (a greeting).
// Voices are "ZORB_<cue>" under the name "<cue>", caption id = cue.

class GameNode;
class GameSound;

class HoverHint {
 public:
  // Plays the cue as the current hint (a cue whose sound cannot be made
  // leaves no hint waiting for an end that never comes).
  void Play(GameNode& node, int cue);
  // One frame: `hovered` is the cue of the object under the mouse (0 none),
  // `uncut` the cue that is never interrupted.
  void Update(GameNode& node, int hovered, int uncut);
  // The node's sound ended: the hint's end frees the next one.
  void OnSoundFinished(GameSound* sound);
  // Stops the current hint and forgets its cue.
  void Stop();
  // The node is leaving: its sounds go with it.
  void Forget();
  // The cue playing now; 0 none.
  int GetCue() const { return cue_; }

 private:
  GameSound* sound_ = nullptr;
  int cue_ = 0;
  int lastFinished_ = 0;
};
