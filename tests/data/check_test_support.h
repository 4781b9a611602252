// The checker as its tests drive it: run over a source folder and a
// template folder (the engine runs for the whole test program:
// tests/program/tpl_engine_environment.cpp).
#pragma once

#include "template_check.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace check_test {

// The shipped sources and the build's templates.
inline const std::string kShippedSrc = HARBINLOW_SOURCE_DIR "/T2Data/src";
inline const std::string kShippedTpl = HARBINLOW_BINARY_DIR "/T2Data/tpl";
// The fixtures as the build laid them out and compiled them.
inline const std::string kFixtureSrc = FIXTURE_SRC;
inline const std::string kFixtureTpl = FIXTURE_TPL;

// The checker, run; null (with a test failure) when it could not open.
std::unique_ptr<template_check::TemplateCheck>
RunCheck(const std::string& src, const std::string& tpl,
         std::map<std::string, std::string> overrides = {});

// A template file of a folder, loaded; a test failure when it does not load.
tpl::BookRef Load(const std::string& folder, const std::string& name);

} // namespace check_test
