#pragma once
// Who the story's characters are as a child meets them: each one's name (the
// word written on its body, the speaker its lines are captioned with) and its
// colours, the same in every room. A character that changes its mood keeps
// its name in another look.

#include <cstdint>

namespace Cast {

struct Member {
  const char* name;
  uint32_t body;  // 0xAARRGGBB
  uint32_t head;
};

// Another look of a member: its name in other colours.
constexpr Member Look(const Member& who, uint32_t body, uint32_t head) { return Member{who.name, body, head}; }

inline constexpr Member kBelvan{"Belvan", 0xFFE0A030u, 0xFF805010u};
inline constexpr Member kLusa{"Lusa", 0xFFE060A0u, 0xFF802050u};
inline constexpr Member kTuli{"Tuli", 0xFFF08020u, 0xFF804010u};
inline constexpr Member kBrom{"Brom", 0xFF70A0D0u, 0xFF305070u};
inline constexpr Member kTorvo{"Torvo", 0xFF40A060u, 0xFF205030u};
inline constexpr Member kGrint{"Grint", 0xFF707890u, 0xFF404858u};
inline constexpr Member kMolo{"Molo", 0xFF608070u, 0xFF405048u};
inline constexpr Member kAnchor{"Anchor", 0xFF506070u, 0xFF303840u};
inline constexpr Member kCrab{"Crab", 0xFFB08060u, 0xFF604030u};
inline constexpr Member kPufka{"Pufka", 0xFFE0D040u, 0xFF807010u};
inline constexpr Member kGlorpo{"Glorpo", 0xFF40D0A0u, 0xFF206050u};
inline constexpr Member kBubbles{"Bubbles", 0xFF40C0F0u, 0xFF2070A0u};
inline constexpr Member kScuvell{"Scuvell", 0xFFE06060u, 0xFF803030u};
inline constexpr Member kMirta{"Mirta", 0xFFF0A0C0u, 0xFF805060u};
inline constexpr Member kZae{"Zae", 0xFFF0A0D0u, 0xFF805070u};
inline constexpr Member kOstra{"Ostra", 0xFFE07040u, 0xFF803020u};

inline constexpr Member kRedCrab = Look(kCrab, 0xFFD03020u, 0xFF604030u);
inline constexpr Member kGlorpoScared = Look(kGlorpo, 0xFF8090A0u, 0xFF405060u);
inline constexpr Member kBubblesSad = Look(kBubbles, 0xFF7080C0u, 0xFF304080u);
inline constexpr Member kZaeSad = Look(kZae, 0xFF6070B0u, 0xFF303860u);

// Every member (not their other looks).
inline constexpr const Member* kEveryone[] = {&kBelvan,  &kLusa,   &kTuli, &kBrom,  &kTorvo,  &kGrint,
                                              &kMolo,    &kAnchor, &kCrab, &kPufka, &kGlorpo, &kBubbles,
                                              &kScuvell, &kMirta,  &kZae,  &kOstra};

}  // namespace Cast
