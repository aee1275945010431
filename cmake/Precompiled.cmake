# The headers that most files of a target include and that take longest to read (nlohmann/json, Qt,
# GoogleTest, cpp-httplib) are compiled once per target instead of once per file.
option(DOMILA_PCH "Precompile the heaviest headers of each library and test program" ON)

set(DOMILA_PCH_STANDARD <functional> <map> <memory> <optional> <string> <string_view> <vector>)
set(DOMILA_PCH_JSON <nlohmann/json.hpp> ${DOMILA_PCH_STANDARD})
set(DOMILA_PCH_QT <QObject> <QPointer> <QString> <QStringList> <QTimer> <QUrl> <QVariantList> <QVariantMap>)
set(DOMILA_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h> <httplib.h> ${DOMILA_PCH_JSON})

# domila_precompile(TARGET HEADER…)
function(domila_precompile target)
  if(DOMILA_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
