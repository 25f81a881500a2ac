#pragma once
// The receiver of text data: the text-data loader hands it every key = value pair
// of a file, in file order. Options, nodes (and through them rooms),
// conversations and character animators implement it.

class IHasLoadableTxtData {
 public:
  virtual ~IHasLoadableTxtData() = default;

  // Both texts are non-empty and lower-case; they live only during the call.
  // A key may come any number of times: what a repeat means is the receiver's
  // business.
  virtual void OnTxtLine(const char* key, const char* value) = 0;
};
