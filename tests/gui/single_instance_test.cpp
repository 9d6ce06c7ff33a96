// Two starts of the real program: the second sees the first, says so and ends with 0,
// and the first runs on. Both start a copy under a name of its own, so that no other copy of
// the planner on this machine takes part.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

namespace {

QString programPath() { return QString::fromUtf8(VARDEL_BINARY_DIR) + QStringLiteral("/src/gui/vardel"); }

void startHeadless(QProcess& process, const QString& program) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(environment);
  process.start(program, {});
}

TEST(SingleInstance, ASecondCopyIsRefusedAndTheFirstRunsOn) {
  ASSERT_TRUE(QFileInfo(programPath()).isExecutable())
      << "build the vardel target first: " << programPath().toStdString();
  // The folder's random part makes the name unique: vardel-XXXXXX/vardel-XXXXXX.
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vardel-XXXXXX"));
  ASSERT_TRUE(folder.isValid());
  const QString copy = folder.filePath(QFileInfo(folder.path()).fileName());
  ASSERT_TRUE(QFile::copy(programPath(), copy));

  QProcess first;
  startHeadless(first, copy);
  ASSERT_TRUE(first.waitForStarted(10000));
  // Let the first copy get past its own check before the second looks.
  QThread::msleep(500);
  ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();

  QProcess second;
  startHeadless(second, copy);
  ASSERT_TRUE(second.waitForStarted(10000));
  const bool ended = second.waitForFinished(20000);
  if (!ended) second.kill();
  EXPECT_TRUE(ended);
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  const QString errors = QString::fromUtf8(second.readAllStandardError());
  EXPECT_TRUE(errors.contains(QString::fromUtf8(R"(message 16 "出错" "该程序已经运行")"))) << errors.toStdString();

  EXPECT_EQ(first.state(), QProcess::Running);
  first.terminate();
  if (!first.waitForFinished(5000)) {
    first.kill();
    first.waitForFinished(5000);
  }
}

}  // namespace
