// The program block: the application, the main window, the message loop.
#include "app/form/uMain.h"

#include <QApplication>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    auto form = std::make_unique<TQelMainForm>();
    QelMainForm = form.get();
    form->CommandLineParams = QApplication::arguments().mid(1);
    form->show();
    const int result = QApplication::exec();
    form.reset();
    return result;
}
