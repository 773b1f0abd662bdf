// Build tool: typesets the user manual, written in Markdown, as an A4 PDF file.
#include "resources/tools/OffscreenTool.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The palette, used both as character foregrounds and as painter pens: ink for body text, level-3
// headings and the table heading row; accent for the other heading levels; muted for the footer
// text; rule for table hairlines and the footer line; and the fill for the table heading row.
const QColor kInk(0x1F, 0x29, 0x37);
const QColor kAccent(0x1F, 0x5B, 0xD1);
const QColor kMuted(0x64, 0x74, 0x8B);
const QColor kRule(0xCB, 0xD5, 0xE1);
const QColor kHeaderFill(0xEA, 0xF1, 0xFD);

// Pictures in the manual are written as ![text](icon:drawing.svg) and drawn from the application's own drawings.
const QString kIconScheme = QStringLiteral("icon:");

// Prints the message to standard error under the tool's name and returns 1, so main can return
// fail(...) directly as its exit status.
int fail(const QString& message) {
    std::fprintf(stderr, "render_manual: %s\n", qPrintable(message));
    return 1;
}

// Lengths for the two coordinate systems in play. The text layout measures margins, borders and picture sizes in
// pixels of 96 per inch and scales them to the writer itself; the painter draws in the writer's own pixels.
class Units {
public:
    // deviceDpi is the writer's resolution. At the 300 main sets, devicePt(10) is 10 * 300 / 72 ≈
    // 41.7 device pixels, while layoutPt(10) is 10 * 96 / 72 ≈ 13.3 layout pixels.
    explicit Units(int deviceDpi) : m_deviceDpi(deviceDpi) {}
    static qreal layoutPt(qreal points) { return points * 96.0 / 72.0; }
    qreal devicePt(qreal points) const { return points * m_deviceDpi / 72.0; }
    // There are 25.4 mm to the inch, so at 300 dpi deviceMm(9) = 9 * 300 / 25.4 ≈ 106.3 pixels,
    // the height of the footer band main reserves.
    qreal deviceMm(qreal millimetres) const { return millimetres * m_deviceDpi / 25.4; }

private:
    int m_deviceDpi;
};

// The families are tried in order and the first one installed is used; the style hint still picks
// a sans-serif face when none of them is found.
QFont bodyFont(qreal pointSize) {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

// Only blocks the Markdown importer gave a heading level are touched. Level 1 is set at 26 pt,
// level 2 at 16 pt and every deeper level at 12.5 pt. Only level 3 takes the ink colour, so levels
// 1, 2 and 4 to 6 take the accent.
void styleHeadings(QTextDocument& doc) {
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0)
            continue;
        QTextCharFormat chars;
        chars.setFontFamilies(QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")});
        chars.setFontWeight(QFont::Bold);
        chars.setFontPointSize(level == 1 ? 26.0 : level == 2 ? 16.0 : 12.5);
        chars.setForeground(level == 3 ? kInk : kAccent);
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(Units::layoutPt(level == 1 ? 0.0 : level == 2 ? 20.0 : 12.0));
        format.setBottomMargin(Units::layoutPt(level == 2 ? 8.0 : 5.0));
        // Headings are set at single line height, while styleBody skips them and gives other
        // blocks 110 or 125 percent.
        format.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
        QTextCursor cursor(block);
        cursor.setBlockFormat(format);
        // Selecting to the end of the block lets setCharFormat replace the format of all of the
        // heading's text, so emphasis inside a heading is overwritten. setBlockCharFormat gives
        // the block itself the same format.
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.setCharFormat(chars);
        cursor.setBlockCharFormat(chars);
    }
}

// Heading blocks are skipped, so only paragraphs, list items and the text inside table cells are
// spaced here. Blocks in tables keep their margins and get 110 percent line height; all others get
// 125 percent.
void styleBody(QTextDocument& doc) {
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.headingLevel() != 0)
            continue;
        const bool inTable = QTextCursor(block).currentTable() != nullptr;
        format.setLineHeight(inTable ? 110 : 125, QTextBlockFormat::ProportionalHeight);
        if (!inTable) {
            // Items of a list stand close together; paragraphs get air below them.
            const QTextList* list = block.textList();
            // A block is the last item when it is the final item of its own list. For example, in
            // a three-item list the first two items get 3 pt below them and the third gets 7 pt,
            // so the list ends with paragraph spacing.
            const bool lastItem = list && list->item(list->count() - 1) == block;
            format.setBottomMargin(Units::layoutPt(list && !lastItem ? 3.0 : 7.0));
            // Top margins from the importer are cleared, so bottom margins alone set the gap
            // between body blocks.
            format.setTopMargin(0);
        }
        QTextCursor(block).setBlockFormat(format);
    }
}

// First collects every table by walking the frame tree from the root with an explicit stack, so
// tables nested in other frames or in cells are found too. A second pass then restyles them.
void styleTables(QTextDocument& doc) {
    std::vector<QTextTable*> tables;
    std::vector<QTextFrame*> pending{doc.rootFrame()};
    while (!pending.empty()) {
        QTextFrame* frame = pending.back();
        pending.pop_back();
        for (QTextFrame* child : frame->childFrames()) {
            if (auto* table = qobject_cast<QTextTable*>(child))
                tables.push_back(table);
            pending.push_back(child);
        }
    }
    for (QTextTable* table : tables) {
        QTextTableFormat format = table->format();
        // With no outer border, collapsed borders and no cell spacing, the only lines left are
        // each cell's bottom hairline. The table spans the full page width.
        format.setBorder(0);
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(Units::layoutPt(4.0));
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        // The first row is marked as a header row, which the layout repeats at the top of each
        // page the table continues on.
        format.setHeaderRowCount(1);
        format.setTopMargin(Units::layoutPt(2.0));
        format.setBottomMargin(Units::layoutPt(9.0));
        table->setFormat(format);
        // Rows are told apart by a hairline under each; the heading row is shaded and bold.
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                // A 0.6 pt hairline in layout pixels: 0.6 * 96 / 72 = 0.8.
                cellFormat.setBottomBorder(Units::layoutPt(0.6));
                cellFormat.setBottomBorderBrush(kRule);
                cellFormat.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                if (row == 0)
                    cellFormat.setBackground(kHeaderFill);
                cell.setFormat(cellFormat);
                if (row == 0) {
                    QTextCursor cursor = cell.firstCursorPosition();
                    // The selection runs from the cell's first to its last cursor position.
                    // mergeCharFormat then makes that text bold and ink-coloured while keeping its
                    // other character properties.
                    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    QTextCharFormat bold;
                    bold.setFontWeight(QFont::Bold);
                    bold.setForeground(kInk);
                    cursor.mergeCharFormat(bold);
                }
            }
        }
    }
}

// Swaps every icon reference for a picture drawn from its SVG source at the writer's resolution.
bool placeIcons(QTextDocument& doc, const QDir& iconFolder, const Units& units, QString* error) {
    // First gathers the position and format of each image whose name starts with icon:. Only
    // afterwards are they rewritten, one character per picture from position to position + 1.
    std::vector<std::pair<int, QTextImageFormat>> images;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat() && format.toImageFormat().name().startsWith(kIconScheme))
                images.emplace_back(fragment.position(), format.toImageFormat());
        }
    }
    for (auto& [position, format] : images) {
        // For example, icon:drawing.svg becomes drawing.svg, resolved inside iconFolder. The first
        // drawing that cannot be read ends the whole run with an error naming it.
        const QString drawing = format.name().mid(kIconScheme.size());
        QSvgRenderer renderer(iconFolder.filePath(drawing));
        if (!renderer.isValid()) {
            *error = QStringLiteral("cannot read the drawing %1 named in the manual").arg(drawing);
            return false;
        }
        // A picture alone in its paragraph is shown large; in a table by its kind; in running text at the text's size.
        const QTextBlock block = doc.findBlock(position);
        const bool inTable = QTextCursor(block).currentTable() != nullptr;
        // The block counts as holding the picture alone when its trimmed text is exactly one
        // character, the picture's own placeholder character.
        const bool alone = !inTable && block.text().trimmed().size() == 1;
        const int natural = renderer.defaultSize().height();
        // A picture alone takes 44 pt. In a table it takes 17 pt when the drawing's natural height
        // is at least 32, and 12 pt otherwise; in running text it takes 12.5 pt. At 300 dpi, 44 pt
        // gives lround(183.3) = 183 pixels a side, and 17 pt gives 71.
        const qreal points = alone ? 44.0 : inTable ? (natural >= 32 ? 17.0 : 12.0) : 12.5;
        const int edge = int(std::lround(units.devicePt(points)));
        QImage image(edge, edge, QImage::Format_ARGB32_Premultiplied);
        // The image starts fully transparent, so any part the drawing leaves unpainted stays
        // see-through on the page.
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(0, 0, edge, edge));
        }
        const QString name = QStringLiteral("omvira-icon:%1").arg(drawing);
        // Registered as a document resource under a name of its own, which the document looks up
        // from its resources instead of reading a file.
        doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        format.setName(name);
        // The displayed size is given in layout pixels, so the picture shows at its size in
        // points. The image itself holds device pixels, so it prints at the writer's full
        // resolution.
        format.setWidth(Units::layoutPt(points));
        format.setHeight(Units::layoutPt(points));
        format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        QTextCursor cursor(&doc);
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    return true;
}

// Lays the whole document out afresh; a change of a block's format mid-layout otherwise leaves later blocks unplaced.
void relayout(QTextDocument& doc) {
    // Marking every character dirty discards the old layout. Asking for documentSize() then makes
    // the layout finish at once, so later block rectangles reflect the new formats.
    doc.markContentsDirty(0, doc.characterCount());
    doc.documentLayout()->documentSize();
}

// The first heading that ends a page: the first line after it falls on the next page.
QTextBlock headingAtPageEnd(QTextDocument& doc) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const qreal pageHeight = doc.pageSize().height();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlock next = block.next();
        if (block.blockFormat().headingLevel() == 0 || !next.isValid())
            continue;
        const QRectF heading = layout->blockBoundingRect(block);
        const QRectF following = layout->blockBoundingRect(next);
        const QTextLayout* lines = next.layout();
        const qreal firstLineBottom =
            following.top() + (lines && lines->lineCount() > 0 ? lines->lineAt(0).rect().bottom() : following.height());
        if (std::floor(heading.top() / pageHeight) != std::floor(firstLineBottom / pageHeight))
            return block;
    }
    return QTextBlock();
}

// A heading never ends a page: such a heading moves to the next page, one at a time, as each move shifts the rest.
void keepHeadingsWithText(QTextDocument& doc) {
    relayout(doc);
    for (QTextBlock heading = headingAtPageEnd(doc); heading.isValid(); heading = headingAtPageEnd(doc)) {
        QTextBlockFormat format = heading.blockFormat();
        // A heading that already has a forced break before it is at the top of its page, yet it
        // still does not fit there with its first line of text, so the loop ends.
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            break; // already at the top of a page and still too long to keep with its text
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(heading).setBlockFormat(format);
        // Lays the document out again after each move, since moving one heading shifts every later
        // block.
        relayout(doc);
    }
}

// Guards against text that silently drops out of the printed pages.
bool everyBlockLaidOut(const QTextDocument& doc) {
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // A block with text but no laid-out lines has been left off the pages. Empty blocks are
        // allowed to have no lines.
        if (!block.text().isEmpty() && (!block.layout() || block.layout()->lineCount() == 0))
            return false;
    }
    return true;
}

// Returns the trimmed text of the first level-1 heading, or an empty string when there is none.
// main turns it into "<title> User Manual", or plain "User Manual".
QString documentTitle(const QTextDocument& doc) {
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 1)
            return block.text().trimmed();
    }
    return QString();
}

} // namespace

int main(int argc, char* argv[]) {
    offscreen_tool::prepare();
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    // The argument list includes the program name, so exactly three operands are needed.
    if (args.size() != 4)
        return fail(QStringLiteral("usage: render_manual MANUAL.md ICON_FOLDER TARGET.pdf"));
    const QString source = args.at(1);
    const QDir iconFolder(args.at(2));
    const QString target = args.at(3);

    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(source));
    const QString markdown = QString::fromUtf8(input.readAll());

    // mkpath creates any missing parent folders of the target, and it also succeeds when they
    // already exist.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return fail(QStringLiteral("cannot create the folder of %1").arg(target));
    QPdfWriter writer(target);
    writer.setResolution(300);
    // A4 portrait with margins of 22 mm left, 20 mm top, 22 mm right and 16 mm bottom.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(22, 20, 22, 16),
                                     QPageLayout::Millimeter));
    writer.setCreator(QStringLiteral("Quillbrooke Omvira"));
    const Units units(writer.resolution());

    QTextDocument doc;
    // The layout measures fonts for the PDF writer, so line breaks and pages match what is later
    // painted on it.
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setDefaultFont(bodyFont(10.0));
    // With no document margin, the text starts at the edge of the page's paint area; the page
    // layout's margins already supply the white space.
    doc.setDocumentMargin(0);
    doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    if (doc.isEmpty())
        return fail(QStringLiteral("%1 holds no text").arg(source));

    QString error;
    if (!placeIcons(doc, iconFolder, units, &error))
        return fail(error);
    styleBody(doc);
    styleHeadings(doc);
    styleTables(doc);

    const QString title = documentTitle(doc);
    writer.setTitle(title.isEmpty() ? QStringLiteral("User Manual") : title + QStringLiteral(" User Manual"));

    // The paint area in device pixels. A4 minus the margins is 166 by 261 mm, about 1961 by 3083
    // pixels at 300 dpi. Taking away the 106.3-pixel footer leaves a body about 2976 pixels high.
    const QRectF paintArea = writer.pageLayout().paintRectPixels(writer.resolution());
    const qreal footerHeight = units.deviceMm(9);
    const QSizeF body(paintArea.width(), paintArea.height() - footerHeight);
    // The document paginates into pages of this size. headingAtPageEnd's page height and pageCount
    // both come from it.
    doc.setPageSize(body);
    keepHeadingsWithText(doc);
    if (!everyBlockLaidOut(doc))
        return fail(QStringLiteral("the text of %1 could not be laid out completely").arg(source));

    QPainter painter;
    if (!painter.begin(&writer))
        return fail(QStringLiteral("cannot write %1").arg(target));
    const int pages = doc.pageCount();
    const QFont footerFont = bodyFont(8.0);
    const QString footerTitle = writer.title();
    for (int page = 0; page < pages; ++page) {
        // The painter's begin() already opened the first page, so only later pages need newPage().
        if (page > 0)
            writer.newPage();
        painter.save();
        // Page n is the strip of the document that starts at n times the body height. Shifting the
        // painter up by the strip's top draws it at the top of the paint area, and the clip keeps
        // lines of the neighbouring pages out.
        const QRectF slice(0, page * body.height(), body.width(), body.height());
        painter.translate(0, -slice.top());
        painter.setClipRect(slice);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = slice;
        // Text that carries no colour of its own is drawn in ink.
        context.palette.setColor(QPalette::Text, kInk);
        doc.documentLayout()->draw(&painter, context);
        // Restoring the painter undoes the shift and the clip, so the footer is drawn in the
        // page's own coordinates.
        painter.restore();

        // The rule sits 4 mm into the 9 mm footer band. The text box starts 1 mm below it and is 4
        // mm high, so it ends exactly at the bottom of the paint area.
        const qreal ruleY = paintArea.height() - footerHeight + units.deviceMm(4);
        painter.setPen(QPen(kRule, units.devicePt(0.6)));
        painter.drawLine(QPointF(0, ruleY), QPointF(body.width(), ruleY));
        painter.setFont(footerFont);
        painter.setPen(kMuted);
        const QRectF footer(0, ruleY + units.deviceMm(1), body.width(), footerHeight - units.deviceMm(5));
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, footerTitle);
        // Drawn in the same box as the title but right-aligned, for example "Page 3 of 12".
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
    }
    // end() finishes the PDF, and a failure there is reported as a failure to finish the target.
    if (!painter.end())
        return fail(QStringLiteral("cannot finish %1").arg(target));
    return 0;
}
