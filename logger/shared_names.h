// The logger speaks the vocabulary of the shared rooms (the contest file's
// records and the reference data) as its own: their names are found from
// inside namespace logger without qualification.
#pragma once

namespace contest {}
namespace refdata {}

namespace logger {
using namespace ::contest;
using namespace ::refdata;
}  // namespace logger
