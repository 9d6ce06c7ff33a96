// Two starts of the real program: the second sees the first, says so and ends with 0,
// and the first runs on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

namespace {

QString ProgramPath() {
  return QString::fromUtf8(VARDEL_BINARY_DIR) + QStringLiteral("/src/gui/vardel");
}

void StartHeadless(QProcess& process) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(environment);
  process.start(ProgramPath(), {});
}

TEST(SingleInstance, ASecondCopyIsRefusedAndTheFirstRunsOn) {
  ASSERT_TRUE(QFileInfo(ProgramPath()).isExecutable())
      << "build the vardel target first: " << ProgramPath().toStdString();

  QProcess first;
  StartHeadless(first);
  ASSERT_TRUE(first.waitForStarted(10000));
  // Let the first copy get past its own check before the second looks.
  QThread::msleep(500);
  ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();

  QProcess second;
  StartHeadless(second);
  ASSERT_TRUE(second.waitForStarted(10000));
  const bool ended = second.waitForFinished(20000);
  if (!ended) second.kill();
  EXPECT_TRUE(ended);
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  const QString errors = QString::fromUtf8(second.readAllStandardError());
  EXPECT_TRUE(errors.contains(QString::fromUtf8(R"(message 16 "出错" "该程序已经运行")")))
      << errors.toStdString();

  EXPECT_EQ(first.state(), QProcess::Running);
  first.terminate();
  if (!first.waitForFinished(5000)) {
    first.kill();
    first.waitForFinished(5000);
  }
}

}  // namespace
