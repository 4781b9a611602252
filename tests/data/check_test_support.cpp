#include "check_test_support.h"

namespace check_test {

std::unique_ptr<template_check::TemplateCheck>
RunCheck(const std::string& src, const std::string& tpl,
         std::map<std::string, std::string> overrides) {
    auto check = std::make_unique<template_check::TemplateCheck>();
    std::vector<std::string> errors;
    if (!check->Open({src, tpl, std::move(overrides), ""}, &errors)) {
        std::string text;
        for (const std::string& error : errors)
            text += error + "\n";
        ADD_FAILURE() << text;
        return nullptr;
    }
    check->Run();
    return check;
}

tpl::BookRef Load(const std::string& folder, const std::string& name) {
    tpl::BookRef book;
    std::string error;
    EXPECT_TRUE(template_check::LoadTemplate(folder + "/" + name, &book, &error)) << error;
    return book;
}

} // namespace check_test
