/*
 * Checks how {n} markers are replaced by the parameter at index n, and how mixed C++ values become
 * the list of texts that replacement takes. Markers without a matching parameter, and braces that
 * form no marker, stay as written.
 */
#include <gtest/gtest.h>

#include <string>

#include "mobile/locale/TextParameters.h"

using mobile::locale::parameters;
using mobile::locale::substituteParameters;
using mobile::locale::TextParameters;

namespace {

struct SubstitutionCase {
  const char* text;
  TextParameters parameters;
  const char* expected;
};

// The {10} row needs eleven parameters to show that both digits are read: index 10 is "K" and
// index 1 is "b", giving "Kb".
TEST(SubstituteParameters, ReplacesEachMarkerByItsParameter) {
  const SubstitutionCase cases[] = {
      {"Time: {0} : {1}", {"05", "07"}, "Time: 05 : 07"},
      {"{1} : {0}", {"05", "07"}, "07 : 05"},
      {"{0} and {0}", {"x"}, "x and x"},
      // Only one parameter given: the second marker is shown as written.
      {"Rate {0}, {1}", {"Sudoku Tolvinar"}, "Rate Sudoku Tolvinar, {1}"},
      {"no markers", {"a"}, "no markers"},
      {"{01} {x} {} {0", {"a"}, "{01} {x} {} {0"},
      {"{{0}}", {"a"}, "{a}"},
      {"{10}{1}", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "K"}, "Kb"},
      {"{0}", {""}, ""},
      {"{0}", {}, "{0}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(substituteParameters(c.text, c.parameters), c.expected) << c.text;
  }
}

// Inserted text is not scanned again; a second pass would turn the result into "two / two".
TEST(SubstituteParameters, DoesNotReadMarkersInsideAParameter) {
  // A player-visible name holding "{1}" must come out as it is.
  EXPECT_EQ(substituteParameters("{0} / {1}", {"{1}", "two"}), "{1} / two");
}

TEST(Parameters, TextsAndNumbersTakeTheirPlainForm) {
  const TextParameters expected{"Sudoku", "3", "-12", "0.5", "v1.0"};
  EXPECT_EQ(parameters("Sudoku", 3, -12L, 0.5, std::string("v1.0")), expected);
}

}  // namespace
