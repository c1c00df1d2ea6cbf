// The yardstick of the start-up benchmark: a bare Qt 6 Widgets window with the main
// window's five controls (two fields, three buttons) at their places, and nothing else:
// no form loading, fonts, translations, accessibility layer or locale watch.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Stabdiagramme für Binomialverteilungen"));
    window.resize(778, 437);
    auto* n = new QLineEdit(QStringLiteral("10"), &window);
    n->setGeometry(56, 32, 65, 25);
    auto* p = new QLineEdit(QStringLiteral("0,5"), &window);
    p->setGeometry(56, 76, 65, 25);
    auto* draw = new QPushButton(QStringLiteral("Zeichne"), &window);
    draw->setGeometry(15, 136, 129, 35);
    auto* info = new QPushButton(QStringLiteral("Info"), &window);
    info->setGeometry(15, 304, 129, 35);
    auto* close = new QPushButton(QStringLiteral("Schließen"), &window);
    close->setGeometry(15, 352, 129, 35);
    QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);
    window.show();
    return QApplication::exec();
}
