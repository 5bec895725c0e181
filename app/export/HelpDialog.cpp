/*
 * Fills a dialog with a fixed block of HTML about the mouse controls and support links. The text
 * is kept untranslated, and a single method translates it, inserts the web address and handbook
 * version and hands the result to the base class. The constructor runs that method once and also
 * gives it to a Translator as the callback.
 */
#include "export/HelpDialog.h"

#include "core/Translator.h"
#include "core/TrString.h"
#include "export/MakerWebAddress.h"
#include "BrimlowVersion.h"

namespace {

// QT_TRANSLATE_NOOP only marks the text for extraction; the lookup happens in updateTexts, so the
// context "HelpDialog" must be the same in both places. %0 stands for the web address and %1 for
// the handbook version, each used more than once. Links beginning with ":/" take no address.
const char* helpText = QT_TRANSLATE_NOOP(
    "HelpDialog",
    "<body><div><p class=\"heading\"><span style=\"font-size:16px; font-weight:bold;\">Controls</span></p><p "
    "style=\"font-size:13px;\">For more in depth help refer to the <a href=\"%0/handbook/%1\">handbook</a>.</p><p "
    "style=\"font-size:13px;\">These are Brimlow's most basic controls:</p><div><table><tr><td "
    "id=\"controls\"><table><tr><td>Move window</td><td>  -  </td><td>right click drag</td></tr><tr><td>Open "
    "menu</td><td>  -  </td><td>right click</td></tr><tr><td>Select images</td><td>  -  </td><td>left "
    "click/drag</td></tr><tr><td>Focus images</td><td>  -  </td><td>double left click</td></tr><tr><td>Zoom to "
    "pointer</td><td>  -  </td><td>scroll wheel</td></tr><tr><td>Pan Scene</td><td>  -  </td><td>scroll click "
    "drag</td></tr></table></td></tr></table></div><p style=\"font-size: 13px;\">To see all controls and set them "
    "yourself, check<br>out <a href=\":/keybinder\">keyboard shortcuts</a> and the <a "
    "href=\"%0/handbook/%1/shortcuts/all-shortcuts\">default shortcuts</a><br>web page for more "
    "details.</p></div><div><p class=\"heading\"><span style=\"font-size:16px; "
    "font-weight:bold;\">Support</span></p><p style=\"font-size:13px;\">For troubleshooting, please consult the <a "
    "href=\"%0/support.php#faq\">FAQ</a>.<br>For additional help, submitting bug reports,<br>suggestions, or "
    "anything else you might<br>want to tell us, visit the <a href=\"%0/forum\">forums</a>.</p></div><div><p "
    "style=\"font-size:13px;\"><a href=\":/about\">About Brimlow</a></p></div></body>");

} // namespace

HelpDialog::HelpDialog(QWidget* parent)
    : HtmlDisplayDialog(TrString("HelpDialog", "Help"), parent)
{
    setObjectName(QStringLiteral("help"));
    // The callback replaces the whole text instead of patching it, so it can run any number of
    // times.
    new Translator(this, [this] { updateTexts(); });
    updateTexts();
}

HelpDialog::~HelpDialog() = default;

// The argument order follows the placeholders: address first, version second. The address lands
// inside quoted href attributes, hence the HTML escaping.
void HelpDialog::updateTexts()
{
    // Without a configured address the web links are relative paths that no handler opens.
    setHtml(TrString("HelpDialog", helpText, {makerWebAddress().toHtmlEscaped(), QString::fromLatin1(brimlowHandbookVersion)}).translate());
}

#include "moc_HelpDialog.cpp"
