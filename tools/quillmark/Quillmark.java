// Quillmark: adds one outline entry (bookmark) per line of a list file to a
// PDF. Usage: java -jar Quillmark.jar <pdf> <list>. The list holds lines
// "title::page" in Windows-1252, separated by CR LF; page is 1-based. The
// PDF is written whole through a temporary file beside it and a rename, so
// a failure leaves it as it was; any failure exits non-zero.
import java.io.File;
import java.io.IOException;
import java.nio.charset.Charset;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;

import org.apache.pdfbox.pdmodel.PDDocument;
import org.apache.pdfbox.pdmodel.interactive.documentnavigation.destination.PDPageFitDestination;
import org.apache.pdfbox.pdmodel.interactive.documentnavigation.outline.PDDocumentOutline;
import org.apache.pdfbox.pdmodel.interactive.documentnavigation.outline.PDOutlineItem;

public final class Quillmark {
    private static final class Entry {
        final String title;
        final int page;

        Entry(String title, int page) {
            this.title = title;
            this.page = page;
        }
    }

    private Quillmark() {}

    static List<Entry> readList(File list) throws IOException {
        final String text = new String(Files.readAllBytes(list.toPath()), Charset.forName("windows-1252"));
        final List<Entry> entries = new ArrayList<>();
        for (String line : text.split("\r\n|\n", -1)) {
            if (line.isEmpty())
                continue;
            // The title may hold "::" itself; the page follows the last one.
            final int mark = line.lastIndexOf("::");
            if (mark < 0)
                throw new IOException("a line without \"::\": " + line);
            final int page;
            try {
                page = Integer.parseInt(line.substring(mark + 2).trim());
            } catch (NumberFormatException e) {
                throw new IOException("a line without a page number: " + line);
            }
            entries.add(new Entry(line.substring(0, mark), page));
        }
        if (entries.isEmpty())
            throw new IOException("the list names no bookmark");
        return entries;
    }

    static void addBookmarks(File pdf, List<Entry> entries) throws IOException {
        final File folder = pdf.getAbsoluteFile().getParentFile();
        final File temporary = File.createTempFile(".quillmark-", ".pdf", folder);
        try {
            try (PDDocument document = PDDocument.load(pdf)) {
                final PDDocumentOutline outline = new PDDocumentOutline();
                for (Entry entry : entries) {
                    if (entry.page < 1 || entry.page > document.getNumberOfPages())
                        throw new IOException("page " + entry.page + " is not in the PDF");
                    final PDPageFitDestination destination = new PDPageFitDestination();
                    destination.setPage(document.getPage(entry.page - 1));
                    final PDOutlineItem item = new PDOutlineItem();
                    item.setTitle(entry.title);
                    item.setDestination(destination);
                    outline.addLast(item);
                }
                outline.openNode();
                document.getDocumentCatalog().setDocumentOutline(outline);
                document.save(temporary);
            }
            Files.move(temporary.toPath(), pdf.toPath(), StandardCopyOption.REPLACE_EXISTING,
                       StandardCopyOption.ATOMIC_MOVE);
        } finally {
            Files.deleteIfExists(temporary.toPath());
        }
    }

    public static void main(String[] args) {
        if (args.length != 2) {
            System.err.println("usage: java -jar Quillmark.jar <pdf> <list>");
            System.exit(2);
        }
        try {
            final File pdf = new File(args[0]);
            final List<Entry> entries = readList(new File(args[1]));
            addBookmarks(pdf, entries);
        } catch (Exception e) {
            System.err.println("Quillmark: " + e.getMessage());
            System.exit(1);
        }
    }
}
