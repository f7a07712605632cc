#pragma once

#include <QString>
#include <QUrl>

class IniFile;

enum class LookupService { WebSearch, NewsgroupSearch, DictionaryGermanEnglish, DictionaryEnglishGerman };

// The host a service is reached at: section "Nachschlagen" of the settings file, or the default.
QString lookupHost(const IniFile &settings, LookupService service);

// The address that looks `text` up with the service at `host`. The text is percent-encoded as
// one query value, so "&", "#" or blanks in it cannot change the address. A host without a
// scheme gets "http://".
QUrl lookupUrl(LookupService service, const QString &host, const QString &text);

// The blog's page for a new post: section "Wordpress", key "Webadressse".
QString blogAddress(const IniFile &settings);
void setBlogAddress(IniFile &settings, const QString &address);
