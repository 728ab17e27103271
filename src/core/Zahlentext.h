// Number text rules of the program: cell text, the two parse rules, rounding and read-out formats.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nczam {

// Number to cell text: whole numbers up to 2^53 as plain digits, every other value in the
// shortest form of the value rounded to 15 significant digits, with "," as decimal separator.
// Never an exponent: very large and very small values are written out in full digits. A value
// that is no number or infinite is written "0".
std::string Zahl_als_Text(double wert);

// As Zahl_als_Text, with "." as decimal separator.
std::string Zahl_als_Text_Punkt(double wert);

// Sign-padded form: a blank before zero and positive values, "." as decimal separator
// (" 75", "-3", " 2.5").
std::string Zahl_mit_Vorzeichenstelle(double wert);

// Longest leading number ("." decimal, optional exponent, blanks skipped); rest ignored;
// empty or non-numeric text gives 0; "," ends the number.
double Zahlwert(std::string_view text);

// As Zahlwert, but a number beyond the range of a double ("1e400", four hundred digits) gives
// infinity with its sign instead of 0, so that a reader can report the overflow.
double Zahlwert_Unbegrenzt(std::string_view text);

// Whole text as a German number: "," decimal, "." thousands separator skipped, blanks at
// both ends allowed. Empty or non-numeric text gives no value.
std::optional<double> Zahl_Lesen(std::string_view text);

// The whole text as a number in C form: an optional sign, digits with an optional "." and
// fraction (digits on at least one side), an optional exponent "E" or "e" with an optional sign
// and digits. No value when the text is not such a number. A value beyond the range of a double
// gives infinity with its sign, one below it 0.
std::optional<double> Punktzahl_Lesen(std::string_view text);

// Replaces every "," by ".".
std::string Komma_zu_Punkt(std::string_view text);

// Nearest integer, halves to the even neighbour.
double Runden_Gerade(double wert);

// Cut down toward minus infinity to n decimals.
double Abrunden_auf(double wert, int dezimalen);

// Cut toward zero to n decimals.
double Abschneiden_auf(double wert, int dezimalen);

// Whole number toward zero, saturated to the 32-bit range.
long Ganzzahl_Abschneiden(double wert);

// The read-out format "##,###0.000": thousands grouped by ".", three decimals after ",".
// A value that is no number or infinite shows "0,000".
std::string Positionsformat(double mm);

}  // namespace nczam
