// The whole core with fakes at its seams, in a temporary program directory.
#pragma once

#include "core/app/MorseApp.h"
#include "core/settings/IniFile.h"
#include "fakes/Fakes.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace skylark::test {

class AppFixture : public testing::Test, protected FakeServices {
protected:
    AppFixture() { Reset(); }

    // A new program run over the same directory.
    void Reset() { app = std::make_unique<MorseApp>(Services(), dir.Path().string(), "skylark"); }
    // Start-up, with the file prepared beforehand.
    void Start() { app->StartUp(); }
    [[nodiscard]] std::string Ini() const { return dir.File("skylark.ini"); }
    [[nodiscard]] std::string Stored(std::string_view section, std::string_view key) const
    {
        return IniFile::Read(Ini(), section, key).value_or("<missing>");
    }
    [[nodiscard]] std::string User(std::string_view key) const { return Stored("SKYLARKUSER", key); }
    // Gives every letter of group g the history h.
    void SetGroupHistory(int g, const std::string& h)
    {
        for (int k = 1; k <= 26; ++k) {
            if (app->Letters[k].Group == g) {
                app->Letters[k].History = h;
            }
        }
    }
    [[nodiscard]] int IndexOf(char letter) const { return letter - 'A' + 1; }

    std::unique_ptr<MorseApp> app;
};

} // namespace skylark::test
