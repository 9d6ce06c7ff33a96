#pragma once
// The store of guild member records behind "添加录入". Nothing in the program opens one yet,
// so the page works on NoMemberRecordStore, whose record number is 0.
namespace vardel {

class MemberRecordStore {
 public:
  virtual ~MemberRecordStore() = default;
  virtual void GoToLastRecord() = 0;
  virtual void AppendBlankRecord() = 0;
  // 1-based; 0 when no store is open.
  virtual int CurrentRecordNumber() const = 0;
};

class NoMemberRecordStore : public MemberRecordStore {
 public:
  void GoToLastRecord() override {}
  void AppendBlankRecord() override {}
  int CurrentRecordNumber() const override { return 0; }
};

}  // namespace vardel
