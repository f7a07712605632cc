/*
 * Converts Qt key combinations (a key code ORed with modifier flags) to and from three forms: the
 * portable text that is written out, text typed in English or German, and the integer notation of
 * the key file. Two tables drive the lookups: kKeyNames for names and kCodes for integer codes.
 * Every lookup takes the first matching entry, so the order of the entries decides which name or
 * code gets written.
 */
#include "menus/shortcuts.h"

#include <QStringList>

#include <array>

namespace {

// Clearing these bits from a combination leaves the plain key code.
constexpr int kModifierMask = int(Qt::KeyboardModifierMask);

struct KeyName {
    int key;
    const char *name; // UTF-8; the first name of a key is the one written
};

// Names of the keys that are no single character. The German names after the portable ones
// are read only.
constexpr KeyName kKeyNames[] = {
    {Qt::Key_Escape, "Esc"},         {Qt::Key_Tab, "Tab"},          {Qt::Key_Backtab, "Backtab"},
    {Qt::Key_Backspace, "Backspace"}, {Qt::Key_Return, "Return"},   {Qt::Key_Enter, "Enter"},
    {Qt::Key_Insert, "Ins"},         {Qt::Key_Delete, "Del"},       {Qt::Key_Pause, "Pause"},
    {Qt::Key_Print, "Print"},        {Qt::Key_Home, "Home"},        {Qt::Key_End, "End"},
    {Qt::Key_Left, "Left"},          {Qt::Key_Up, "Up"},            {Qt::Key_Right, "Right"},
    {Qt::Key_Down, "Down"},          {Qt::Key_PageUp, "PgUp"},      {Qt::Key_PageDown, "PgDown"},
    {Qt::Key_Space, "Space"},        {Qt::Key_Menu, "Menu"},
    // Other spellings, English and German
    {Qt::Key_Escape, "Escape"},      {Qt::Key_Backspace, "Rücktaste"}, {Qt::Key_Backspace, "Rück"},
    {Qt::Key_Backspace, "BkSp"},     {Qt::Key_Return, "Eingabe"},   {Qt::Key_Insert, "Insert"},
    {Qt::Key_Insert, "Einfg"},       {Qt::Key_Delete, "Delete"},    {Qt::Key_Delete, "Entf"},
    {Qt::Key_Home, "Pos1"},          {Qt::Key_End, "Ende"},         {Qt::Key_Left, "Links"},
    {Qt::Key_Up, "Oben"},            {Qt::Key_Up, "Hoch"},          {Qt::Key_Right, "Rechts"},
    {Qt::Key_Down, "Unten"},         {Qt::Key_Down, "Runter"},      {Qt::Key_PageUp, "PageUp"},
    {Qt::Key_PageUp, "Bild auf"},    {Qt::Key_PageUp, "BildAuf"},   {Qt::Key_PageUp, "Bild hoch"},
    {Qt::Key_PageDown, "PageDown"},  {Qt::Key_PageDown, "Bild ab"}, {Qt::Key_PageDown, "BildAb"},
    {Qt::Key_PageDown, "Bild runter"}, {Qt::Key_Space, "Leertaste"}, {Qt::Key_Space, "Leer"},
    {Qt::Key_Pause, "Untbr"},        {Qt::Key_Print, "Druck"},      {Qt::Key_Menu, "Menü"},
};

constexpr int kLastFunctionKey = 35;

// Any other text returns 0, which makes parseShortcut reject the whole text.
int modifierOf(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == u"ctrl" || n == u"strg" || n == u"control")
        return int(Qt::ControlModifier);
    if (n == u"shift" || n == u"umschalt" || n == u"umsch")
        return int(Qt::ShiftModifier);
    if (n == u"alt")
        return int(Qt::AltModifier);
    if (n == u"meta")
        return int(Qt::MetaModifier);
    return 0;
}

int keyOf(const QString &nameIn)
{
    const QString name = nameIn.trimmed();
    // A single character is read as its key: "s" becomes 'S' (0x53), which is Qt::Key_S.
    // Characters above Latin-1, control characters and DEL give 0.
    if (name.size() == 1) {
        const QChar c = name[0].toUpper();
        // Qt's key codes of printable Latin-1 characters are their code points (letters upper case).
        return c.unicode() > 0x20 && c.unicode() < 0x100 && c.unicode() != 0x7F && c.isPrint() ? c.unicode() : 0;
    }
    // Names match without regard to case, so "ESC" and "bild ab" work, but a blank inside a name
    // must be exactly as in the table.
    for (const KeyName &k : kKeyNames)
        if (name.compare(QString::fromUtf8(k.name), Qt::CaseInsensitive) == 0)
            return k.key;
    // A lone "F" was already taken as a letter above, so this branch needs a number. "F12" gives
    // Key_F1 + 11, while "F0", "F36" and "F012" give 0; "F012" fails because its digits must read
    // back the same.
    if (name.size() >= 2 && (name[0] == u'F' || name[0] == u'f')) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= kLastFunctionKey && name.mid(1) == QString::number(n))
            return Qt::Key_F1 + n - 1;
    }
    return 0;
}

QString nameOf(int key)
{
    // The first entry for a key wins, so Key_Escape is always written "Esc" and never "Escape".
    for (const KeyName &k : kKeyNames)
        if (k.key == key)
            return QString::fromUtf8(k.name);
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kLastFunctionKey)
        return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    if (key > 0x20 && key < 0x100 && key != 0x7F)
        return QString(QChar(key));
    return {};
}

// Key codes of the integer notation, as a German keyboard produces them. Where a key or a
// code appears twice, the first pair wins in that direction.
struct CodePair {
    int key;
    int code;
};
// Key_Plus is written 0xBB, but both 0xBB and 0x6B read back as Key_Plus. Likewise 0x0D and 0x09
// read back as Return and Tab, so Enter is read back as Return.
constexpr CodePair kCodes[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Return, 0x0D},   {Qt::Key_Pause, 0x13},
    {Qt::Key_Escape, 0x1B},    {Qt::Key_Space, 0x20},    {Qt::Key_PageUp, 0x21},   {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},     {Qt::Key_Left, 0x25},     {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},     {Qt::Key_Print, 0x2C},    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},    {Qt::Key_Menu, 0x5D},     {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Slash, 0x6F},
    {Qt::Key_Udiaeresis, 0xBA}, {Qt::Key_Plus, 0xBB},    {Qt::Key_Comma, 0xBC},    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Period, 0xBE},    {Qt::Key_NumberSign, 0xBF}, {Qt::Key_Odiaeresis, 0xC0}, {Qt::Key_ssharp, 0xDB},
    {Qt::Key_AsciiCircum, 0xDC}, {Qt::Key_acute, 0xDD},  {Qt::Key_Adiaeresis, 0xDE}, {Qt::Key_Less, 0xE2},
    {Qt::Key_Enter, 0x0D},     {Qt::Key_Backtab, 0x09},  {Qt::Key_Plus, 0x6B},     {Qt::Key_Minus, 0x6D},
};

constexpr int kCodeShift = 0x2000;
constexpr int kCodeCtrl = 0x4000;
constexpr int kCodeAlt = 0x8000;
// Numpad codes 0x60 to 0x69 are only ever read, as the plain digit keys. Digits are written with
// 0x30 to 0x39.
constexpr int kNumpad0 = 0x60;
constexpr int kF1Code = 0x70;
// F1 to F24 are coded 0x70 to 0x87, and F25 and above have no code.
constexpr int kLastCodedFunctionKey = 24;

} // namespace

// The result is empty for 0 and for any key that nameOf cannot name. Modifiers come in a fixed
// order whatever the flags, so Ctrl|Shift|Key_S gives "Ctrl+Shift+S".
QString shortcutText(int key)
{
    const int plain = key & ~kModifierMask;
    const QString name = nameOf(plain);
    if (!key || name.isEmpty())
        return {};
    QString text;
    if (key & Qt::ControlModifier)
        text += QLatin1String("Ctrl+");
    if (key & Qt::AltModifier)
        text += QLatin1String("Alt+");
    if (key & Qt::ShiftModifier)
        text += QLatin1String("Shift+");
    if (key & Qt::MetaModifier)
        text += QLatin1String("Meta+");
    return text + name;
}

int parseShortcut(const QString &textIn)
{
    QString rest = textIn.trimmed();
    if (rest.isEmpty())
        return 0;
    QString keyName;
    if (rest.endsWith(u'+')) { // "+" itself is the key: "Ctrl++", "+"
        keyName = QStringLiteral("+");
        rest.chop(1);
        rest = rest.trimmed();
        // After the key "+", whatever is left must be modifiers ending in their own "+". "Ctrl++"
        // leaves "Ctrl+", which is chopped to "Ctrl", while "Ctrl+" leaves "Ctrl" and gives 0.
        if (!rest.isEmpty()) {
            if (!rest.endsWith(u'+'))
                return 0;
            rest.chop(1);
        }
    } else {
        // Without a "+", the whole text is the key name and there are no modifiers. With one,
        // "Strg+Bild ab" splits into "Strg" and "Bild ab".
        const qsizetype plus = rest.lastIndexOf(u'+');
        keyName = rest.mid(plus + 1);
        rest = plus < 0 ? QString() : rest.left(plus);
    }
    int modifiers = 0;
    if (!rest.isEmpty())
        for (const QString &part : rest.split(u'+')) {
            const int m = modifierOf(part);
            if (!m)
                return 0;
            modifiers |= m;
        }
    const int key = keyOf(keyName);
    return key ? key | modifiers : 0;
}

std::optional<int> shortcutCode(int key)
{
    // "No shortcut" has the value 0, unlike a key that cannot be encoded, which has no value at
    // all. Meta has no bit in this notation.
    if (!key)
        return 0;
    if (key & Qt::MetaModifier)
        return std::nullopt;
    const int plain = key & ~kModifierMask;
    int code = 0;
    // Letters and digits use their Qt code as is. For Ctrl+Shift+F5, Key_F5 is coded 0x70 + 4 =
    // 0x74, and adding 0x2000 and 0x4000 gives 0x6074.
    if ((plain >= Qt::Key_A && plain <= Qt::Key_Z) || (plain >= Qt::Key_0 && plain <= Qt::Key_9))
        code = plain;
    else if (plain >= Qt::Key_F1 && plain < Qt::Key_F1 + kLastCodedFunctionKey)
        code = kF1Code + plain - Qt::Key_F1;
    else
        for (const CodePair &p : kCodes)
            if (p.key == plain) {
                code = p.code;
                break;
            }
    if (!code)
        return std::nullopt;
    // Backtab is Tab with Shift, so it is written 0x2009 and reads back as Shift+Tab.
    if (plain == Qt::Key_Backtab)
        code |= kCodeShift;
    if (key & Qt::ShiftModifier)
        code |= kCodeShift;
    if (key & Qt::ControlModifier)
        code |= kCodeCtrl;
    if (key & Qt::AltModifier)
        code |= kCodeAlt;
    return code;
}

std::optional<int> shortcutFromCode(int code)
{
    if (code == 0)
        return 0;
    // 0x1F00 covers the bits between the key byte and the Shift flag, and any of them being set
    // counts as an unknown bit.
    if (code < 0 || code > 0xFFFF || (code & 0x1F00))
        return std::nullopt;
    const int vk = code & 0xFF;
    int key = 0;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        key = vk;
    else if (vk >= kNumpad0 && vk <= kNumpad0 + 9)
        key = Qt::Key_0 + vk - kNumpad0;
    else if (vk >= kF1Code && vk < kF1Code + kLastCodedFunctionKey)
        key = Qt::Key_F1 + vk - kF1Code;
    else
        for (const CodePair &p : kCodes)
            if (p.code == vk) {
                key = p.key;
                break;
            }
    if (!key)
        return std::nullopt;
    if (code & kCodeShift)
        key |= int(Qt::ShiftModifier);
    if (code & kCodeCtrl)
        key |= int(Qt::ControlModifier);
    if (code & kCodeAlt)
        key |= int(Qt::AltModifier);
    return key;
}

// With the keys Ctrl+C and Ctrl+Ins and the description "Copy", this gives "Copy - Ctrl+C
// Ctrl+Ins". Without a key, only "Copy - " is left.
QString keyEntryDisplayName(const QString &description, int key, int alternateKey)
{
    QString name = description + QLatin1String(" - ") + shortcutText(key);
    if (key)
        name += u' ' + shortcutText(alternateKey);
    return name;
}
