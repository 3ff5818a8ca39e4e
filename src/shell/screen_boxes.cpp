// The boxes of the text screens: the title, the contact address, the e-mail and the
// questions and answers. Each prints its lines at the cursor in the attribute set before,
// except the info box, which sets its own.
#include "machine/console.h"
#include "shell/text_screens.h"

namespace {

constexpr const char* Title = "ZuMbRaK v2.0";

// The three address lines: a mark and a field of 16 characters.
constexpr char AddressMarks[3] = {'\xB3', '\xF9', '\xFA'};
constexpr const char* AddressLines[3] = {"Jozef Mrkvicka", "Vymyslena 12", "999 99 Nikde"};
constexpr const char* EmailAddress = "jm@example.org"; // 14 characters
constexpr const char* SignatureName = "J. Mrkvicka";   // 12 characters with the padding

struct InfoLine {
    char Mark;
    uint8_t Attribute;
    const char* Text;
};

constexpr int InfoQuestionLines = 19; // framed lines; the last three stand between marks
constexpr int InfoLineCount = 22;
constexpr InfoLine InfoLines[InfoLineCount] = {
    {'\xF0', 10, "Datum vytvorenia hry ?"},
    {'\xF9', 7, "Letne prazdniny 1997."},
    {'\xF0', 10, "Teraz je 99 ? Nie ?"},
    {'\xF9', 7, "Hej, hej ale az teraz ide do sveta..."},
    {'\xF0', 10, "Ahaaa. Je od vtedy nieco nove ?"},
    {'\xF9', 7, "Nic. Iba funkcna E-mail adresa. Takze"},
    {' ', 7, "mailujte co sa Vam zachce..."},
    {' ', 7, "Citam vsetko, okrem kritiky:-)"},
    {'\xF0', 10, "Chyba tomu nieco ?"},
    {'\xF9', 7, "Je to v pohode. Mozno bude treba"},
    {' ', 7, "vymontovat PC Speaker:-)) Alebo poradim,"},
    {' ', 7, "stlacte v hre 'M'..."},
    {'\xF0', 10, "Okrem pilenia usi je to teda komplet ok ?"},
    {'\xF9', 7, "Nie. Uz nebola energia aby to bolo"},
    {' ', 7, "komplet ok. Ale co nie je moze byt..."},
    {' ', 7, "Uvidim. Podla odozvy. Zeby som z toho"},
    {' ', 7, "urobil neskor 3D...ha ha ha"},
    {' ', 7, "Ehm, ehm takze piste, ze co mam vylepsit."},
    {' ', 7, "Potom to prerobim na 3D...he he"},
    {'\xF9', 15, "Pokracovanie & otazky tykajuce sa priamo"},
    {'\xF9', 15, "vytvarania hry & hocijake otazky & vsetko"},
    {'\xF9', 15, "posielajte na moje adresy..."},
};

} // namespace

void TITLE_BOX() {
    CONSOLE_PRINT("\xDA\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
                  "\xC4\xC4\xC4\xC4\xC4\xC4\xBF\r\n");
    CONSOLE_PRINT("\xB3\xB3 %s          \xB3\r\n", Title);
    CONSOLE_PRINT("\xB3\xB3 \xC4\xC4\xC4\xC2\xBF\xDA\xC4\xC4\xC2\xBF\xDA\xC2\xC4\xC2\xC2\xC4\xC2"
                  "\xBF\xDA\xC2\xC4\xC2\xBF\r\n");
    CONSOLE_PRINT("\xB3\xB3    \xB3\xB3\xDA\xC2\xC4\xB4\xB3\xB3\xB3 \xB3\xB3 \xB3\xB3\xB3\xC3"
                  "\xC4\xC1\xD9\r\n");
    CONSOLE_PRINT("\xC0\xC1\xC4\xC4\xC4\xC4\xC1\xD9\xC0\xC1\xC4\xC1\xD9\xC0\xD9 \xC0\xD9 \xC0\xD9"
                  "\xC0\xC1\xC4\xC4\xD9\r\n");
}

void ADDRESS_BOX() {
    CONSOLE_PRINT("\xC9\xCD %s \xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\r\n", Title);
    CONSOLE_PRINT("\xBA      \xFA                 \xBA\r\n");
    CONSOLE_PRINT("\xBA      \xF9                 \xBA\r\n");
    CONSOLE_PRINT("\xBA      \xB3 Address:        \xBA\r\n");
    CONSOLE_PRINT("\xBA\xFA \xF9 \xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 \xC4\xC4 \xC4 \xF9 "
                  "\xFA\xBA\r\n");
    for (int I = 0; I < 3; I++) {
        CONSOLE_PRINT("\xBA      %c %-16s\xBA\r\n", AddressMarks[I], AddressLines[I]);
    }
    CONSOLE_PRINT("\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                  "\xCD\xCD\xCD\xCD\xCD\xCD\xBC\r\n");
}

void EMAIL_BOX() {
    CONSOLE_PRINT("\xC9\xCD\xCD\xCD\xCD E-mail \xCD\xCD\xCD\xCD\xBB\r\n");
    CONSOLE_PRINT("\xBA %-14s \xBA\r\n", EmailAddress);
    CONSOLE_PRINT("\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\r\n");
}

void INFO_BOX() {
    CONSOLE_ATTRIBUTE(7);
    CONSOLE_PRINT("\xDA");
    CONSOLE_ATTRIBUTE(12);
    CONSOLE_PRINT("Info 99");
    CONSOLE_ATTRIBUTE(7);
    CONSOLE_PRINT("\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
                  "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
                  "\xBF\r\n");
    for (int I = 0; I < InfoLineCount; I++) {
        const InfoLine& Line = InfoLines[I];
        CONSOLE_ATTRIBUTE(Line.Attribute);
        if (I < InfoQuestionLines) {
            CONSOLE_PRINT("\xB3 %c %-41s\xB3\r\n", Line.Mark, Line.Text);
        } else {
            CONSOLE_PRINT("\xF9 %-43s\xF9\r\n", Line.Text);
        }
    }
    CONSOLE_ATTRIBUTE(7);
    CONSOLE_PRINT("\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
                  "\xC4\xC4\xC4\xC4 %-12s 99 ",
                  SignatureName);
    CONSOLE_ATTRIBUTE(140);
    CONSOLE_PRINT("2000 ");
    CONSOLE_ATTRIBUTE(7);
    CONSOLE_PRINT("\xD9");
}
