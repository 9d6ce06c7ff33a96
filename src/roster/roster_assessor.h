#pragma once
// The heroes of one file assessed with as few assessments as their values allow.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "ini/profile_file.h"
#include "roster/hero_run.h"
#include "roster/roster.h"

namespace vardel {

// Assesses the heroes of one file. No assessment reads the name box, so heroes whose loads
// fill the window with the same values come out alike: each such set of values is assessed
// once, and a file of a million copies of a few heroes costs a few assessments.
class RosterAssessor {
 public:
  // file must outlive the assessor.
  RosterAssessor(const ProfileFile& file, std::string directory);
  // Fills a hero row with the texts of its assessment.
  void assess(RosterRow& row);
  // How many heroes were assessed on the planner: the rows that could share none.
  std::size_t assessments() const { return assessments_; }

 private:
  using Shared = std::shared_ptr<const HeroTexts>;
  struct KeyHash {
    std::size_t operator()(const std::string& key) const;
  };
  struct TextsHash {
    std::size_t operator()(const Shared& texts) const;
  };
  struct SameTexts {
    bool operator()(const Shared& a, const Shared& b) const { return *a == *b; }
  };
  const ProfileFile& file_;
  std::string directory_;
  std::unique_ptr<HeroRunner> runner_;  // started at the first assessment
  std::size_t assessments_ = 0;
  // What each set of values gave, and each different outcome once: heroes of different values
  // that a check stops alike share one too. Both are forgotten in bulk when they grow long, so
  // a file of ever new values costs no more than its rows.
  std::unordered_map<std::string, Shared, KeyHash> assessed_;
  std::unordered_set<Shared, TextsHash, SameTexts> outcomes_;
};

}  // namespace vardel
