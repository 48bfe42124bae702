// The yardsticks for start-up: the least a Qt Widgets program does to show a window,
// and, with the argument "text", the least a window that shows any text does (a label
// and 72 buttons, as many as the keypad has): the first text makes Qt read the font
// configuration and load a font, which no program that shows a number can skip.

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    if (argc > 1 && std::strcmp(argv[1], "text") == 0) {
        auto* grid = new QGridLayout(&window);
        grid->addWidget(new QLabel(QStringLiteral("0")), 0, 0, 1, 8);
        for (int key = 0; key < 72; ++key)
            grid->addWidget(new QPushButton(QString::number(key)), 1 + key / 8, key % 8);
    }
    window.resize(500, 400);
    window.show();
    return QApplication::exec();
}
