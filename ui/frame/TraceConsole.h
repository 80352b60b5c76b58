#pragma once

#include <QPlainTextEdit>

// The trace console: shows the trace lines while it is open. Only its command closes it.
class CTraceConsole : public QPlainTextEdit {
public:
    explicit CTraceConsole(QWidget* parent = nullptr);
    ~CTraceConsole() override;

    // Shows the console and makes it the receiver of trace lines, or hides it and gives them
    // back to the standard output.
    void Open(bool bOpen);

protected:
    void closeEvent(QCloseEvent* event) override;
};
