#pragma once
// The keys the layers above the platform know, whatever device or library reports them. The
// application turns the system's key codes into these; keys without a name here arrive as
// Key::Unknown.

namespace platform::app {

enum class Key {
  Unknown,
  // The top row and the keypad alike.
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Left,
  Right,
  Up,
  Down,
  Backspace,
  Delete,
  Space,
  Enter,
  // The device's back key (Escape on a desktop) and menu key (F1 on a desktop).
  Back,
  Menu,
};

// The digit a key stands for, or -1 for any other key.
constexpr int digitOf(Key key) {
  return key >= Key::Digit0 && key <= Key::Digit9 ? static_cast<int>(key) - static_cast<int>(Key::Digit0) : -1;
}

// The letter key's place in the alphabet (A = 0), or -1 for any other key.
constexpr int letterIndexOf(Key key) {
  return key >= Key::A && key <= Key::Z ? static_cast<int>(key) - static_cast<int>(Key::A) : -1;
}

constexpr Key digitKey(int digit) {
  return digit >= 0 && digit <= 9 ? static_cast<Key>(static_cast<int>(Key::Digit0) + digit) : Key::Unknown;
}

constexpr Key letterKey(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return letter >= 'A' && letter <= 'Z' ? static_cast<Key>(static_cast<int>(Key::A) + (letter - 'A')) : Key::Unknown;
}

// Held together with a key.
struct KeyModifiers {
  bool ctrl = false;
  bool shift = false;
  // The system repeats a key held down.
  bool repeat = false;
};

}  // namespace platform::app
