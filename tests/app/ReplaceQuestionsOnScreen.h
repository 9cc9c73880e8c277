#pragma once
// The real questions of the Save As dialogs under a private X server, and the files of a folder before
// and after: a test answers each question with a real click (the running script clicks where this says
// the button lies) and compares what was written with what the user agreed to.

#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/ui/MessageBoxPresenter.h"
#include "platform/ui/QtMessageBoxPresenter.h"
#include "tests/support/FakeAppServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

// The real message boxes the program shows next, each answered by the button with the next text: once
// a box is on the screen, the place of that button goes to standard output as "answer LEFT TOP WIDTH
// HEIGHT" for the script to click. A box beyond the answers gets its default button clicked. The boxes'
// texts are kept.
class MessageBoxesOnScreen {
public:
    explicit MessageBoxesOnScreen(std::initializer_list<const char*> answers)
        : m_answers(answers.begin(), answers.end()), m_previous(&GetMessageBoxPresenter()) {
        SetMessageBoxPresenter(&m_presenter);
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { TellWhereWhenShown(); });
        m_timer.start();
    }
    ~MessageBoxesOnScreen() { SetMessageBoxPresenter(m_previous); }
    MessageBoxesOnScreen(const MessageBoxesOnScreen&) = delete;
    MessageBoxesOnScreen& operator=(const MessageBoxesOnScreen&) = delete;

    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    void TellWhereWhenShown() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == m_answered || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        QAbstractButton* answer = box->defaultButton();
        if (!m_answers.empty()) {
            for (QAbstractButton* button : box->buttons())
                if (button->text().remove('&') == m_answers.front())
                    answer = button;
            m_answers.pop_front();
        }
        if (!answer)
            return;
        m_answered = box;
        m_texts.push_back(box->text().toStdString());
        const QPoint topLeft = answer->mapToGlobal(QPoint(0, 0));
        std::cout << "answer " << topLeft.x() << ' ' << topLeft.y() << ' ' << answer->width() << ' '
                  << answer->height() << std::endl;
    }

    std::deque<QString> m_answers;
    IMessageBoxPresenter* m_previous;
    CQtMessageBoxPresenter m_presenter;
    QTimer m_timer;
    QPointer<QMessageBox> m_answered;
    std::vector<std::string> m_texts;
};

// Every file of a folder with its bytes.
inline std::map<std::string, std::string> Contents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()] =
            entry.is_directory()
                ? "(Ordner)"
                : std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    return contents;
}

// The names whose bytes differ between two states of a folder, new and gone names included.
inline std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                        const std::map<std::string, std::string>& after) {
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : after)
        if (!before.contains(name) || before.at(name) != bytes)
            changed.push_back(name);
    for (const auto& [name, bytes] : before)
        if (!after.contains(name))
            changed.push_back(name + " (weg)");
    return changed;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The program's own texts of the ids, read from its text module, as the services' strings.
inline void UseProgramTexts(FakeAppServices& services, std::initializer_list<UINT> ids) {
    const HMODULE texts = LoadLibrary(VC_PROGRAM_DIR "/qz_txt.deu");
    ASSERT_NE(nullptr, texts);
    for (const UINT id : ids) {
        char text[1024] = {};
        EXPECT_GT(::LoadString(texts, id, text, sizeof text), 0) << id;
        services.SetString(id, text);
    }
    FreeLibrary(texts);
}
