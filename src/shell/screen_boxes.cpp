// The boxes of the text screens: the title, the contact address, the e-mail and the
// questions and answers. Each prints its lines at the cursor in the attribute set before,
// except the info box, which sets its own.
#include "shell/screen_boxes.h"

#include "machine/console.h"
#include "shell/box_art.h"

namespace {

constexpr const char* Title = "ZuMbRaK v2.0";

// The address lines: a mark (in the legend of the art) and a field of 16 characters.
constexpr char AddressMarks[3] = {'|', 'o', '~'};
constexpr const char* AddressLines[3] = {"Jozef Mrkvicka", "Vymyslena 12", "999 99 Nikde"};
constexpr const char* EmailTitle = "E-mail";
constexpr const char* EmailAddress = "jm@example.org"; // 14 characters
constexpr const char* SignatureName = "J. Mrkvicka";   // 12 characters with the padding

// The marks of the info box: a question, an answer, a line that goes on.
constexpr char QuestionMark = '\xF0';
constexpr char AnswerMark = '\xF9';
constexpr char NoMark = ' ';

struct InfoLine {
    char Mark;
    uint8_t Attribute;
    const char* Text;
};

constexpr int InfoQuestionLines = 19; // framed lines; the last three stand between marks
constexpr int InfoLineCount = 22;
constexpr InfoLine InfoLines[InfoLineCount] = {
    {QuestionMark, 10, "Datum vytvorenia hry ?"},
    {AnswerMark, 7, "Letne prazdniny 1997."},
    {QuestionMark, 10, "Teraz je 99 ? Nie ?"},
    {AnswerMark, 7, "Hej, hej ale az teraz ide do sveta..."},
    {QuestionMark, 10, "Ahaaa. Je od vtedy nieco nove ?"},
    {AnswerMark, 7, "Nic. Iba funkcna E-mail adresa. Takze"},
    {NoMark, 7, "mailujte co sa Vam zachce..."},
    {NoMark, 7, "Citam vsetko, okrem kritiky:-)"},
    {QuestionMark, 10, "Chyba tomu nieco ?"},
    {AnswerMark, 7, "Je to v pohode. Mozno bude treba"},
    {NoMark, 7, "vymontovat PC Speaker:-)) Alebo poradim,"},
    {NoMark, 7, "stlacte v hre 'M'..."},
    {QuestionMark, 10, "Okrem pilenia usi je to teda komplet ok ?"},
    {AnswerMark, 7, "Nie. Uz nebola energia aby to bolo"},
    {NoMark, 7, "komplet ok. Ale co nie je moze byt..."},
    {NoMark, 7, "Uvidim. Podla odozvy. Zeby som z toho"},
    {NoMark, 7, "urobil neskor 3D...ha ha ha"},
    {NoMark, 7, "Ehm, ehm takze piste, ze co mam vylepsit."},
    {NoMark, 7, "Potom to prerobim na 3D...he he"},
    {AnswerMark, 15, "Pokracovanie & otazky tykajuce sa priamo"},
    {AnswerMark, 15, "vytvarania hry & hocijake otazky & vsetko"},
    {AnswerMark, 15, "posielajte na moje adresy..."},
};

} // namespace

void TITLE_BOX() {
    CONSOLE_PRINT(BOX_ART(",T-----------------------.\r\n"));
    CONSOLE_PRINT(BOX_ART("|| %s          |\r\n"), Title);
    CONSOLE_PRINT(BOX_ART("|| ---T.,--T.,T-TT-T.,T-T.\r\n"));
    CONSOLE_PRINT(BOX_ART("||    ||,T-}||| || |||{-^'\r\n"));
    CONSOLE_PRINT(BOX_ART("`^----^'`^-^'`' `' `'`^--'\r\n"));
}

void ADDRESS_BOX() {
    CONSOLE_PRINT(BOX_ART("[= %s =========]\r\n"), Title);
    CONSOLE_PRINT(BOX_ART("!      ~                 !\r\n"));
    CONSOLE_PRINT(BOX_ART("!      o                 !\r\n"));
    CONSOLE_PRINT(BOX_ART("!      | Address:        !\r\n"));
    CONSOLE_PRINT(BOX_ART("!~ o --+-------- -- - o ~!\r\n"));
    for (int I = 0; I < 3; I++) {
        CONSOLE_PRINT(BOX_ART("!      %c %-16s!\r\n"), BOX_CHARACTER(AddressMarks[I]),
                      AddressLines[I]);
    }
    CONSOLE_PRINT(BOX_ART("(========================)\r\n"));
}

void EMAIL_BOX() {
    CONSOLE_PRINT(BOX_ART("[==== %s ====]\r\n"), EmailTitle);
    CONSOLE_PRINT(BOX_ART("! %-14s !\r\n"), EmailAddress);
    CONSOLE_PRINT(BOX_ART("(================)\r\n"));
}

void INFO_BOX() {
    CONSOLE_ATTRIBUTE(7);
    CONSOLE_PRINT(BOX_ART(","));
    CONSOLE_ATTRIBUTE(12);
    CONSOLE_PRINT("Info 99");
    CONSOLE_ATTRIBUTE(7);
    CONSOLE_PRINT(BOX_ART("-------------------------------------.\r\n"));
    for (int I = 0; I < InfoLineCount; I++) {
        const InfoLine& Line = InfoLines[I];
        CONSOLE_ATTRIBUTE(Line.Attribute);
        if (I < InfoQuestionLines) {
            CONSOLE_PRINT(BOX_ART("| %c %-41s|\r\n"), Line.Mark, Line.Text);
        } else {
            CONSOLE_PRINT(BOX_ART("o %-43so\r\n"), Line.Text);
        }
    }
    CONSOLE_ATTRIBUTE(7);
    CONSOLE_PRINT(BOX_ART("`---------------------- %-12s 99 "), SignatureName);
    CONSOLE_ATTRIBUTE(140);
    CONSOLE_PRINT("2000 ");
    CONSOLE_ATTRIBUTE(7);
    CONSOLE_PRINT(BOX_ART("'"));
}
