#pragma once
// The rows of a roster assessed on every core the machine lends: a file of many heroes with
// values of their own costs an assessment per hero, and those do not wait for each other.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ini/profile_file.h"
#include "roster/roster.h"

namespace vardel {

// How many threads assess a roster of that many rows: one for a short one (starting threads
// would cost more than they save), else one per core up to four (each holds a copy of the file).
unsigned rosterWorkersFor(std::size_t rows);

// Assesses every row, the calling thread and workers - 1 others taking blocks of rows in file
// order; the others start only once the rows have needed many assessments. done(n) runs on the calling thread each time
// the first n rows are all assessed, up to n == rows.size(); when it returns false no further block is begun and the
// call returns once the blocks under way end. A worker that cannot be started leaves its share to the others.
void assessRosterRows(std::vector<RosterRow>& rows, const ProfileFile& file, const std::string& directory,
                      unsigned workers, const std::function<bool(std::size_t)>& done);

}  // namespace vardel
