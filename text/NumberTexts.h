#pragma once
// Every text the program makes of a number, one function per form, each named for where the
// form is read. Nothing else in the program formats a number by itself: a new output takes the
// form it needs from here, so that one value reads the same wherever the same form is used.
// The forms are ASCII except where a function says otherwise (the note's minus sign and powers
// of ten, which are UTF-8).

#include <string>

namespace gb {

// The field's text, as the design writes it (its name kept): fixed, 10 decimals, halves away
// from zero, trailing zeros and a bare point removed. ValDS reads it back to the same value for
// every default. "NAN", "INF", "-INF" for what has no digits.
std::string StrSD(double value);

// The result's text, as the design writes it (its name kept): 15 significant digits, halves
// away from zero, fixed from 0.0001 to 15 integer digits, else scientific with "E"; the given
// decimal separator.
std::string FloatToStr(double value, char decimalSeparator = '.');

// An integer's decimal digits, with a minus sign when negative.
std::string IntToStr(int value);

// For machines (JSON, CSV, a block file written by a test): the shortest decimal text that
// reads back to the same double, point and "e" exponent.
std::string ShortestText(double v);
void AppendShortestText(std::string& out, double v);

// The calculation note's number: `digits` significant digits (0: as few as read back to the
// same double), but every digit of an integer part longer than that; a decimal comma, no
// trailing zeros, the minus sign U+2212; outside 0.0001 .. 10^15 a power of ten,
// "2,73135×10⁻¹⁴". UTF-8.
constexpr int NoteDigits = 6;
std::string NoteNumber(double v, int digits = NoteDigits);

// A value of the margins table and its summary: six significant digits, C's %g form (an "e"
// exponent outside 0.0001 .. 10^6), with the given decimal separator.
std::string SixSignificant(double v, char decimalSeparator = '.');

// An elasticity of the margins table: three significant digits, C's %g form.
std::string ThreeSignificant(double v);

// A change in per cent with its sign and "%": three significant digits below 1000 %, whole
// per cents from there ("+12.5%", "-0.1%", "+28211%").
std::string PercentText(double percent);
// A change in whole per cents with its sign and "%", as the chart's scale marks it ("+100%").
std::string WholePercentText(double percent);

// A bound of a physical domain, as the messages about a value outside it write it: at most six
// decimals, trailing zeros dropped, the decimal comma ("0,5", "273,15", "0").
std::string BoundNumber(double v);

// A length or coordinate of an SVG drawing, in millimetres: at most three decimals, trailing
// zeros dropped, never "-0".
std::string SvgNumber(double v);

}  // namespace gb
