/*
 * Fills a dialog with translated HTML about the program. updateTexts does the whole job and can
 * run repeatedly: it builds the links from the configured address, fills the numbered places in
 * aboutText and then attaches the version line's tooltip.
 */
#include "export/AboutDialog.h"

#include "BrimlowVersion.h"
#include "core/Translator.h"
#include "core/TrString.h"
#include "export/MakerWebAddress.h"
#include "widgets/HtmlBrowser.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

// The places are filled by position from the list in updateTexts, so the two must change together.
// The version paragraph has to stay block 2, counted from 0, because the tooltip is set by that
// number.
const char* aboutText = QT_TRANSLATE_NOOP(
    "AboutDialog",
    "<body>"
    "<p><span style=\"font-size:16px; font-weight:bold;\">Brimlow</span></p>"
    "<p style=\"font-size:11px;\"><a href=\"%0\">%4</a><br /></p>"
    "<p style=\"font-size:11px;\">Version %1</p>"
    "<p style=\"font-size:11px;\"><a href=\"%2\">Changelog</a></p>"
    "<p style=\"-qt-paragraph-type:empty;\"><br /></p>"
    "<p>Brimlow is a simple and lightweight image viewer<br />whose purpose is to display images without any<br />"
    "distractions such as buttons or frames, while still<br />providing the most common image transformation "
    "tools.</p>"
    "<p style=\"-qt-paragraph-type:empty;\"><br /></p>"
    "<p><a href=\":/licenses\">Licenses</a></p>"
    "<p style=\"-qt-paragraph-type:empty;\"><br /></p>"
    "<p style=\"font-size:11px;\">%3</p>"
    "</body>");

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : HtmlDisplayDialog(TrString("AboutDialog", "About"), parent)
{
    setObjectName(QStringLiteral("about"));
    new Translator(this, [this] { updateTexts(); });
    updateTexts();
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::updateTexts()
{
    // Without a configured address the site and changelog links stay empty and lead nowhere.
    const QString site = makerWebAddress();
    const QString changelog = site.isEmpty() ? QString() : site + QStringLiteral("/changelog/beta");
    // Addresses are escaped because they land inside href attributes. The last entry, the host, is
    // the site link's visible text.
    const QList<QVariant> args = {site.toHtmlEscaped(), QString::fromLatin1(brimlowVersion), changelog.toHtmlEscaped(),
                                  QStringLiteral("&copy; Kestovan"), QUrl(site).host().toHtmlEscaped()};
    // Comes before the tooltip, since new HTML replaces the block that carries it.
    setHtml(TrString("AboutDialog", aboutText, args).translate());
    // The version line.
    browser()->setBlockToolTip(2, TrString("AboutDialog", "Build: %0").arg(QString::fromLatin1(buildId)).translate());
}

#include "moc_AboutDialog.cpp"
