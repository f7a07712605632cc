unit Shapes;

interface

type
TFwd = class;
TMeta = class of TShape;
TShape = class(TObject)
private
FName: string;
public
class function Make: TShape;
constructor Create;
end;

TVariant = record
Kind: Integer;
case Tag: Integer of
0: (A: Integer);
1: (B: Double);
end;

implementation

constructor TShape.Create;
begin
   // a comment
   { a brace
        inside keeps its blanks
   }
   try
     if FName = 'begin' then
       FName := 'end';
   except
     on E: Exception do
       Raise;
   end;
   try
       case FName[1] of
           'a': Exit;
       end;
   finally
       FName := '';
   end;
   repeat
   Dec(FRef);
   until FRef = 0;
end;

initialization
Register;
finalization
Unregister;
end.
