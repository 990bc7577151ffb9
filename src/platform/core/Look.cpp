/*
 * Keeps the process's one look with its palette and listeners, and turns design colours and
 * picture names into that look's. set() stores the look and palette and raises the generation
 * before it calls anyone, so a listener that asks back sees the new state. Colours are mapped at
 * the time of the call, so a caller that keeps the result compares generation() to learn when to
 * ask again.
 */
#include "platform/core/Look.h"

#include <map>
#include <utility>

namespace platform {
namespace {

struct State {
  Look look = Look::Light;
  ColourPalette palette;
  std::uint64_t generation = 0;
  std::map<int, std::function<void(Look)>> listeners;
  int nextId = 1;
};

// Never destroyed: pictures released by static caches may still ask for it at exit.
State& state() {
  static auto* s = new State;
  return *s;
}

// Folds ASCII capitals in `text` only; `lower` must already be in lower case.
bool lowerEquals(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

const char* lookName(Look look) { return look == Look::Dark ? "dark" : "light"; }

std::optional<Look> parseLook(std::string_view text) {
  if (lowerEquals(text, "light")) return Look::Light;
  if (lowerEquals(text, "dark")) return Look::Dark;
  return std::nullopt;
}

std::string lookFile(std::string_view path, Look look) {
  std::string out(path);
  if (look == Look::Light) return out;
  // The search starts after the last slash, so a dot in a folder is ignored: "v1.2/Name" becomes
  // "v1.2/Name-dark".
  const size_t slash = out.find_last_of('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t at = out.find('@', nameStart);
  if (at == std::string::npos) at = out.find('.', nameStart);
  // A name that starts with its dot has no stem to mark; the mark goes before the extension.
  if (at == nameStart) at = out.find('.', nameStart + 1);
  if (at == std::string::npos) at = out.size();
  out.insert(at, "-dark");
  return out;
}

Look LookState::current() { return state().look; }

void LookState::set(Look look, ColourPalette palette) {
  State& s = state();
  // Only the look is compared, so a different palette for the look already in force is dropped.
  if (s.look == look) return;
  s.look = look;
  s.palette = look == Look::Light ? ColourPalette() : std::move(palette);
  ++s.generation;
  // A copy: a listener may remove itself.
  const auto listeners = s.listeners;
  // Since this walks the copy, a listener removed by an earlier one is still called in this round.
  for (const auto& [id, listener] : listeners) listener(look);
}

const ColourPalette& LookState::palette() { return state().palette; }

std::uint64_t LookState::generation() { return state().generation; }

std::uint32_t LookState::colour(std::uint32_t designColour) {
  const ColourPalette& p = state().palette;
  return p.identity() ? designColour : p.map(designColour);
}

std::uint32_t LookState::tint(std::uint32_t designTint) {
  const std::uint32_t rgb = designTint & 0xFFFFFF;
  // Each channel may be one short of full: 0xFEFEFE counts as white, 0xFDFFFF does not.
  const bool white = ((rgb >> 16) & 0xFF) >= 0xFE && ((rgb >> 8) & 0xFF) >= 0xFE && (rgb & 0xFF) >= 0xFE;
  return white ? designTint : colour(designTint);
}

int LookState::addListener(std::function<void(Look)> listener) {
  State& s = state();
  // Ids count up from 1 and are not reused after a removal.
  const int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void LookState::removeListener(int id) { state().listeners.erase(id); }

}  // namespace platform
