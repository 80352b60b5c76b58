#include "ui/frame/TraceConsole.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontDatabase>
#include <QPointer>
#include <string>

#include "platform/core/Trace.h"

CTraceConsole::CTraceConsole(QWidget* parent) : QPlainTextEdit(parent) {
    setWindowFlag(Qt::Window);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowTitle(QString::fromUtf8("控件数据跟踪与调试"));
    setReadOnly(true);
    setMaximumBlockCount(5000);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    resize(640, 360);
}

CTraceConsole::~CTraceConsole() {
    trace::SetSink({});
}

void CTraceConsole::Open(bool bOpen) {
    if (!bOpen) {
        trace::SetSink({});
        hide();
        return;
    }
    // Trace lines may come from a download worker; they are appended on the window thread.
    QPointer<CTraceConsole> self(this);
    trace::SetSink([self](std::string_view text) {
        const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        QMetaObject::invokeMethod(
            self.data(),
            [self, line] {
                if (self) {
                    self->moveCursor(QTextCursor::End);
                    self->insertPlainText(line);
                }
            },
            Qt::QueuedConnection);
    });
    show();
    raise();
}

void CTraceConsole::closeEvent(QCloseEvent* event) {
    // Closing the console from its window would leave the trace flag set; its command closes it.
    event->ignore();
}
