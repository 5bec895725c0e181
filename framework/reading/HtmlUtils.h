#pragma once

#include <QString>
#include <QStringList>

// Extraction of image addresses and inline SVG from HTML that was dropped or pasted.

// The addresses of the visible images of the HTML (src, the best srcset candidate, CSS
// backgrounds), made absolute against the page's address, without duplicates.
QStringList imageUrlsFromHtml(const QString& html, const QString& baseUrl);
// Every inline <svg> ... </svg> block, in order, without duplicates.
QStringList svgBlocksFromHtml(const QString& html);
// The link taken out of HTML, made absolute against the page's address.
QString resolveUrl(const QString& link, const QString& baseUrl);
// The HTML with every link that leads nowhere (an empty or relative address, as a link made from
// an unconfigured web address is) turned into its plain text. Links with a scheme, to the
// program's resources (":/") and to anchors of the same text ("#") stay.
QString unlinkDeadLinks(const QString& html);
// Rich text from outside (a server's reply) reduced to its text, its links and bold, italic and
// underlined runs, one line a paragraph. A label shows what this returns without loading
// anything: Qt's own labels decode the pictures of their rich text on the GUI thread whatever
// size they declare, and read the local files that a picture or a style sheet names. Markup past
// RichTextLimits gives its plain text, escaped.
QString textAndLinksHtml(const QString& html);
// The plain text of rich text from outside (a scene file's note), read without loading anything
// it names: a plain document of Qt's reads the local file a style sheet names and decodes the
// pictures of table backgrounds while it parses. Markup past RichTextLimits is read by their own
// scan instead of Qt's parser.
QString plainTextFromHtml(const QString& html);
// A plain text in the form that labels and tooltips, which guess whether a text is rich, show as
// the text it is: escaped where it would pass for rich text, else unchanged.
QString shownAsPlainText(const QString& text);
// Undoes the quoting and entity escaping that link texts carry inside HTML attributes.
QString cleanUrlText(const QString& text);
