#pragma once
// The data of a key event (input category, codes key down, key up and
// character): the key code, an empty wide text and a zero. It lives on the
// poster's stack for the duration of the post.

#include <cstdint>

struct KeyInputRecord {
  uint16_t keyCode = 0;
  const wchar_t* text = L"";
  uint16_t reserved = 0;
};
