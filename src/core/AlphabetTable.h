#pragma once
// The letter table of a language: letters that sort and group under another text (Ё under Е,
// Ä under A), read from the language's "alphabet.xml":
//   <Alphabet> <Letter name="Ё">Е</Letter> ... </Alphabet>
// A later Letter of the same name replaces the earlier one; an empty text drops the letter from keys.

#include <map>
#include <string>

class Localization;

// letter (one UTF-8 character) -> its replacement; byte-wise order
using LetterTable = std::map<std::string, std::string>;

// Empties the table and fills it from the file (read through the device). A missing file, or one
// without an "Alphabet" root, leaves it empty without a message; broken XML is logged.
void loadAlphabet(const std::string& path, LetterTable& table);

// The text with every character the table holds replaced by its entry (characters are UTF-8
// sequences by their lead byte; one cut short by the end of the text is taken as it stands).
std::string alphabetSortKey(const LetterTable& table, const std::string& text);
// The same with the letter table of the localization's current language.
std::string alphabetSortKey(const Localization& localization, const std::string& text);
