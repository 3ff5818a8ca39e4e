// Reading source files: whole files, lines, words and numbers.
#include <fstream>
#include <sstream>

#include "sources.h"

// Text is left as it was when the file cannot be opened. Binary mode keeps CR LF as stored;
// SPLIT_LINES removes the CR.
bool READ_FILE(const std::string& Path, std::string& Text) {
    std::ifstream File(Path, std::ios::binary);
    if (!File) return false;
    std::ostringstream Buffer;
    Buffer << File.rdbuf();
    Text = Buffer.str();
    return true;
}

// Lines without their line breaks (LF or CR LF) and without trailing blanks.
std::vector<std::string> SPLIT_LINES(const std::string& Text) {
    std::vector<std::string> Lines;
    std::string Line;
    std::istringstream Input(Text);
    while (std::getline(Input, Line)) {
        while (!Line.empty() && (Line.back() == '\r' || Line.back() == ' ' || Line.back() == '\t'))
            Line.pop_back();
        // Empty lines are kept, so that index + 1 is the line number readers put in messages.
        Lines.push_back(Line);
    }
    return Lines;
}

std::vector<std::string> SPLIT_WORDS(const std::string& Line) {
    std::vector<std::string> Words;
    std::istringstream Input(Line);
    std::string Word;
    while (Input >> Word) Words.push_back(Word);
    return Words;
}

// The whole word must be a decimal number: for "12x" stol stops with Used 2 against a size of 3,
// and the word is refused. Low and High are both allowed.
int PARSE_NUMBER(const std::string& Word, int Low, int High, const std::string& Where) {
    size_t Used = 0;
    long Value = 0;
    try {
        Value = std::stol(Word, &Used, 10);
    } catch (const std::exception&) {
        // Reached for words without digits and for values too big for long; both are reported as
        // not a number.
        Used = 0;
    }
    if (Used == 0 || Used != Word.size())
        throw DataError(Where + ": '" + Word + "' is not a number");
    // Compared as long, before the cast to int could cut the value.
    if (Value < Low || Value > High)
        throw DataError(Where + ": " + Word + " is outside " + std::to_string(Low) + " to " +
                        std::to_string(High));
    return static_cast<int>(Value);
}
