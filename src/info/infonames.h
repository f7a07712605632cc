#pragma once

// What the outside reads of the program information form and the update check: objectNames,
// settings keys, file names and the texts of both languages.
namespace InfoNames {

constexpr char kInfoForm[] = "Tinfodialog";
constexpr char kVersionLabel[] = "versionlabel";
constexpr char kHomepageLabel[] = "homepagelabel";
constexpr char kDateLabel[] = "datumlabel";
constexpr char kAuthorLabel[] = "autorlabel";
constexpr char kStatusBar[] = "StatusBar1";
constexpr char kOkButton[] = "okbut";
constexpr char kNewVersionButton[] = "getnewversion";
constexpr char kHomepageButton[] = "homepagebut";
constexpr char kMailButton[] = "emailbut";
constexpr char kDonateButton[] = "SpendenButton";

// The archive the main window asks for; the version file is its name with ".ver".
constexpr char kArchiveName[] = "quillon.zip";
constexpr char kDownloadFolder[] = "download/";

// Settings: section "Update" holds the server, section "Info" the addresses the form links to.
constexpr char kUpdateSection[] = "Update";
constexpr char kServerKey[] = "Server";
constexpr char kInfoSection[] = "Info";
constexpr char kHomepageKey[] = "Homepage";
constexpr char kMailKey[] = "Mailadresse";
constexpr char kDonationKey[] = "Spenden";
constexpr char kDefaultServer[] = "https://quillon.example.org/";
constexpr char kDefaultHomepage[] = "https://quillon.example.org/";
constexpr char kDefaultMail[] = "quillon@example.org";
constexpr char kDefaultDonation[] = "https://quillon.example.org/spenden.html";

// Help page of a failed version check.
constexpr int kUpdateHelpContext = 300;

} // namespace InfoNames
