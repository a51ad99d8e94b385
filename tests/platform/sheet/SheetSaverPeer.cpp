// A second process that saves two workbooks in turn under one name until it
// is killed, printing "saved" after each save.
//   sheet_test_saver PATH ROWS
#include <cstdlib>
#include <iostream>

#include "SaverBooks.h"
#include "platform/files/FileError.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int rows = std::atoi(argv[2]);
    const sheet::Workbook books[2] = {saverBook(0, rows), saverBook(1, rows)};
    try {
        for (int i = 0;; i = 1 - i) {
            books[i].save(path);
            std::cout << "saved" << std::endl;
        }
    } catch (const files::FileError& error) {
        std::cout << "error: " << error.reason().toStdString() << std::endl;
        return 1;
    }
}
