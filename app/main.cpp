#include <QApplication>
#include <QMainWindow>

#include "app/ZarnApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8("液晶屏"));
    window.show();
    return app.exec();
}
