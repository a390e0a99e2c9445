#pragma once

#include <QString>

class QObject;

namespace Velto {

class TCommDataM;

// "エラーを報告": on line the maker's error-report form ("Browser.ini" [URLS] "URL_ERROR_FORM")
// opens in the user's browser for `page` (the window that reports) and `code` (the catalogue code
// concerned); off line the user is told to fax the inquiry form, which then opens from the
// installation's "pdf" folder.
void OpenErrorReportForm(TCommDataM &comm, bool online, const QString &page, const QString &code,
                         QObject *owner = nullptr);

} // namespace Velto
