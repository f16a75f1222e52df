#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/settings.h"
#include "services/files.h"
#include "services/reset_at_restart.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"

namespace quilmar::testing {

// The file services on a fake host, in a temporary directory that is the current directory.
class FilesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = current_directory();
    change_directory(dir.path());
    // After the move: what the services knew of the working directory is stale.
    reset_all_state();
    host.install(settings);
  }
  void TearDown() override {
    file_abandon_all();
    change_directory(previous_);
  }
  std::string path(const std::string& name) const { return dir / name; }

  Settings settings;
  FakeHost host;
  TempDir dir;

 private:
  std::string previous_;
};

}  // namespace quilmar::testing
